/*
 * Clicks a list row in viewport coordinates, the ones visualRect gives; a row the model lacks is
 * skipped without a failure.
 */
#include "found_controls.h"

#include <QTest>

namespace korvat::testing {

void ClickRow(QListView& list, int row) {
    const QModelIndex index = list.model()->index(row, 0);
    if (!index.isValid()) return;
    list.scrollTo(index);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualRect(index).center());
}

}  // namespace korvat::testing
