#pragma once

#include <QDialog>

struct AppContext;
class EditorPage;
class QPushButton;
class QTabWidget;

// The reference data editor: one page per vocabulary (sports, championships, rounds, teams,
// markets, profiles) in which entries are added, renamed, deleted and merged. The sports list
// also fills the sport choosers of the other pages, so its search narrows them too.
class TEditorForm : public QDialog
{
    Q_OBJECT
public:
    TEditorForm(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    EditorPage* TabSheet1; // sports
    EditorPage* TabSheet2; // championships
    EditorPage* TabSheet5; // rounds
    EditorPage* TabSheet3; // teams
    EditorPage* TabSheet4; // markets
    EditorPage* TabSheet6; // profiles
    QPushButton* Button4;  // close

private:
    AppContext& m_ctx;
};
