#pragma once

class QComboBox;

// Widens the drop-down list of a combo box to its longest entry (at most half the screen), so
// an entry such as "Tennis league 1" is never cut while the field itself stays narrow. Called
// after the entries change.
void FitPopupWidth(QComboBox* box);
