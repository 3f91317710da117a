/*
 * Checks Tprogressbar_ctrl::SetProgress through a RecordingSeam. In every row the bar's position
 * takes the value. A value between the ends shows a hidden bar, 100 hides a shown one, and a
 * hidden bar stays hidden at 0 and at 100.
 */
#include "RecordingSeam.h"
#include "device/BuildProfile.h"
#include "device/Tprogressbar_ctrl.h"

#include <QtTest>

class tst_progressbar : public QObject {
    Q_OBJECT
private slots:
    void setProgress_data();
    void setProgress();
};

void tst_progressbar::setProgress_data() {
    QTest::addColumn<bool>("visibleBefore");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("visibleAfter");

    QTest::newRow("0 on a hidden bar leaves it hidden") << false << 0 << false;
    QTest::newRow("0 on a shown bar empties it") << true << 0 << true;
    QTest::newRow("40 shows a hidden bar") << false << 40 << true;
    QTest::newRow("100 hides a shown bar") << true << 100 << false;
    QTest::newRow("100 never shows a hidden bar") << false << 100 << false;
}

void tst_progressbar::setProgress() {
    QFETCH(bool, visibleBefore);
    QFETCH(int, value);
    QFETCH(bool, visibleAfter);
    RecordingSeam seam(BuildProfile::quillon());
    seam.setProgressVisible(visibleBefore);
    // The control is a temporary that acts only through the seam, so the seam alone holds the
    // outcome.
    Tprogressbar_ctrl(seam).SetProgress(quint16(value));
    QCOMPARE(seam.progressVisible(), visibleAfter);
    QCOMPARE(seam.progressPosition(), value);
}

QTEST_GUILESS_MAIN(tst_progressbar)
#include "tst_progressbar.moc"
