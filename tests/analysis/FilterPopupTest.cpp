/*
 * Checks that the sport list of a FilterBar opens a popup as wide as its longest entry while the
 * field itself stays narrower.
 */
#include "AnalysisFixture.h"

#include "analysis/FilterBar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <gtest/gtest.h>

TEST_F(AnalysisFixture, FilterListsOpenWideEnoughForTheirLongestEntry)
{
    const QString longName = QStringLiteral("Tennis league of the autumn season, group 1");
    makeSport(db, longName);
    FilterBar bar(ctx);
    bar.applyTexts(ctx.lang);
    // A fixed bar width keeps the field narrower than the long name, which the assertion below
    // relies on.
    bar.resize(900, 60);
    bar.ResetFilterBar(true);
    bar.show();
    QComboBox* sports = bar.SportComboBox;
    ASSERT_GE(sports->findText(longName), 0);
    // The field stays narrow; its list opens as wide as the longest entry.
    ASSERT_LT(sports->width(), sports->fontMetrics().horizontalAdvance(longName));
    sports->showPopup();
    // Lets the popup lay itself out before its width is read.
    QCoreApplication::processEvents();
    EXPECT_GE(sports->view()->viewport()->width(), sports->view()->fontMetrics().horizontalAdvance(longName));
    sports->hidePopup();
}
