// The weekly plan kept by the schedule window: the type's code marked into the unit's
// plan row, codes stripped again before a changed row is marked anew, and the progress
// display that shows how far a change has come.
#include "form7.h"

#include "form7_p.h"
#include "weeklyplan.h"

#include <ado/values.h>
#include <database/database.h>

#include <cmath>

namespace servicing_schedule {

namespace {

constexpr double kFullBar = 9975;

} // namespace

// Shown with the next figure: each caption is painted at once, control by control, since
// the statements it follows run in one transaction, during which no event-loop pass may
// run.
void Form7::showProgress(const QColor &fill)
{
    Lbl_ProgressBar->show();
    Shape1->setFillColor(fill);
    Shape1->show();
    Label1->hide();
}

void Form7::hideProgress()
{
    Lbl_ProgressBar->hide();
    Shape1->hide();
    Label1->show();
    Label1->repaint();
}

// A value that would pass 100 is refused: the bar stays at its last amount.
void Form7::advanceProgress(double by, const QString &stage)
{
    const double next = std::round((progressValue + by) * 100) / 100;
    if (next <= 100)
        progressValue = next;
    setProgressCaption(stage);
}

void Form7::setProgressCaption(const QString &stage)
{
    ProgressBar1->setValue(int(progressValue));
    ui::setWidth(Shape1, std::round(progressValue * kFullBar) / 100);
    Lbl_ProgressBar->setCaption(
        stage + ado::formatNumber(progressValue, QStringLiteral("##.0")) + QStringLiteral("%"));
    Shape1->repaint();
    Lbl_ProgressBar->repaint();
}

void Form7::MarkPlanWeeks()
{
    const QDate last = DTPicker1->value();
    Txt_Week->setText(QString::number(ado::weekOfYear(last)));
    plan::markWeeks(database::toKey(ID_MOD->text()), database::toKey(ID_NUM->text()), last,
        DataCombo4->text(), txtFrequenza->text(), [this](const plan::MarkStep &step) {
            Txt_Db->setText(step.cell);
            TXT->setText(step.verdict);
            Txt_Db->setText(QString());
            if (Shape1->isHidden())
                return;
            if (progressValue == 100)
                hideProgress();
            else
                advanceProgress(1.7, QStringLiteral("Final Procedure..."));
        });
}

void Form7::ClearPlanWeeks()
{
    const int model = database::toKey(ID_MOD->text());
    const int unit = database::toKey(ID_NUM->text());
    plan::copyPlanToWorkTable(model, unit);
    const QStringList codes
        = {plan::typeCode(Txt_Man_Tip->text()), plan::typeCode(DataCombo4->text())};
    plan::stripWeeks(model, unit, codes, QStringLiteral("Tbl_Planned_2"), [this](int ordinal) {
        if (progressValue == 100) {
            hideProgress();
            return;
        }
        advanceProgress(0.5,
            ordinal <= 15       ? QStringLiteral("Start Procedure ...")
                : ordinal <= 35 ? QStringLiteral("Eliminazione dati obsoletei in corso... ")
                : ordinal < 70  ? QStringLiteral("Rielabora Planned in corso... ")
                                : QStringLiteral("Creazione Nuovo Planned in corso... "));
    });
}

} // namespace servicing_schedule
