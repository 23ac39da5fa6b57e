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

// The display takes the state of every step, and the screen follows it through
// progressPainting, which each step of a walk tells when it is done: the statements the
// display follows run in one transaction, during which no event-loop pass may run, and a
// paint at every step would write to the screen as many times as there are rows.
void Form7::showProgress(const QColor &fill)
{
    Shape1->setFillColor(fill);
    setProgressShown(true);
}

void Form7::hideProgress()
{
    setProgressShown(false);
}

// A control already in the state asked is left alone, so that a step that keeps the display
// as it was posts nothing for the screen.
void Form7::setProgressShown(bool shown)
{
    Lbl_ProgressBar->setVisible(shown);
    Shape1->setVisible(shown);
    Label1->setVisible(!shown);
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
            progressPainting.stepDone();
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
        if (progressValue == 100)
            hideProgress();
        else
            advanceProgress(0.5,
                ordinal <= 15       ? QStringLiteral("Start Procedure ...")
                    : ordinal <= 35 ? QStringLiteral("Eliminazione dati obsoletei in corso... ")
                    : ordinal < 70  ? QStringLiteral("Rielabora Planned in corso... ")
                                    : QStringLiteral("Creazione Nuovo Planned in corso... "));
        progressPainting.stepDone();
    });
}

} // namespace servicing_schedule
