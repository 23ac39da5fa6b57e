/*
 * Builds the statistics window and fills its first grid. The constructor lays out the controls and
 * wires their events, and Form_Load fills the cause combo from Adodc9 before loading the
 * unfiltered counts. Each filter (the cause combo, the model box, the destination box and the
 * ranking button) clears the detail boxes and the other filters. It then writes the mode "0", "1"
 * or "2" into the hidden Txt_Case_Search box, where the drill-down handlers read it, and rebinds
 * Adodc1 to DataGrid1 before reformatting it. Every database step runs through goOn, so one
 * failing step does not stop the ones after it.
 */
#include "form11.h"

#include "form11_p.h"

#include <ui/procedures.h>

#include <QScopedValueRollback>

namespace parts_usage {

namespace {

// Compared exactly with the combo's text; when equal, no cause condition is added.
const QString kEveryCause = QStringLiteral("Visualizza Tutto");

// The counts per unit and cause, narrowed by the condition given (which may be empty) and
// ordered as given; the count's name follows the statement that asks for it.
QString causeCounts(
    const QString &count, const QString &where, const QString &extraGroup, const QString &order)
{
    // The pieces are joined with no added spaces, so where must be empty or end with a space and
    // extraGroup must be empty or start with a comma. With where empty, GROUP BY follows kJoin's
    // trailing space directly.
    return QStringLiteral("SELECT Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                          "Tbl_Ricerca.Numerazione, Tbl_Causa_Intervento.Causa_Interv, ")
        + count + QLatin1Char(' ') + form11::kJoin + where
        + QStringLiteral("GROUP BY Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                         "Tbl_Ricerca.Numerazione, Tbl_Causa_Intervento.Causa_Interv")
        + extraGroup + QStringLiteral(" ORDER BY ") + order;
}

// The two count expressions differ only in the column counted and the name given to it. The grid
// shows the count as its fifth column, captioned "N°C", by position rather than by this name.
const QString kCountByCause = QStringLiteral("Count(Tbl_Ricerca.ID_CAUSA) AS ConteggioDiID_CAUSA");
const QString kCountOfCause
    = QStringLiteral("Count(Tbl_Causa_Intervento.Causa_Interv) AS ConteggioDiCausa_Interv");
// VAL sorts the unit number as a number, so "10" comes after "9" and not before "2".
const QString kByUnit
    = QStringLiteral("Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, VAL(Tbl_Ricerca.Numerazione)");

} // namespace

namespace form11 {

// Ends with a space so WHERE or GROUP BY can follow directly. The inner join leaves out any
// intervention whose ID_CAUSA has no row in Tbl_Causa_Intervento.
const QString kJoin = QStringLiteral("FROM Tbl_Ricerca INNER JOIN Tbl_Causa_Intervento "
                                     "ON Tbl_Ricerca.ID_CAUSA = Tbl_Causa_Intervento.ID_CAUSA ");

void goOn(const std::function<void()> &step)
{
    // Errors of any kind raised by step are passed over, which lets the caller's next goOn still
    // run.
    ado::passOver(ado::err::Any, step);
}

} // namespace form11

using form11::goOn;

Form11::Form11()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("TIPOLOGIA INTERVENTI"));
    // The size set here is the one Form_Load uses to centre the window.
    move(0, 0, 11640, 8640);
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);

    // Adodc1 feeds DataGrid1, Adodc2 feeds DataGrid2 and Adodc3 feeds DataGrid3, while Adodc9
    // feeds the cause combo.
    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));
    Adodc2 = new ui::DataControl(this, QStringLiteral("Adodc2"));
    Adodc3 = new ui::DataControl(this, QStringLiteral("Adodc3"));
    Adodc9 = new ui::DataControl(this, QStringLiteral("Adodc9"));

    Frame8 = new ui::Frame(
        this, QStringLiteral("Frame8"), QStringLiteral("CERCA PER..."), 1200, 0, 7815, 975);
    Frame11 = new ui::Frame(
        Frame8, QStringLiteral("Frame11"), QStringLiteral("Modello Macchina"), 120, 160, 2175, 735);
    Txt_Search_Mod_Macc
        = new ui::TextBox(Frame11, QStringLiteral("Txt_Search_Mod_Macc"), 120, 300, 1935, 315);
    Frame10 = new ui::Frame(Frame8, QStringLiteral("Frame10"), QStringLiteral("Causa Intervento"),
        2400, 160, 2895, 735);
    DataCombo7 = new ui::DataCombo(Frame10, QStringLiteral("DataCombo7"), 120, 300, 2655, 315);
    Frame9 = new ui::Frame(
        Frame8, QStringLiteral("Frame9"), QStringLiteral("Destinazione"), 5400, 160, 2295, 735);
    Txt_Search_Destinazione
        = new ui::TextBox(Frame9, QStringLiteral("Txt_Search_Destinazione"), 120, 300, 2055, 315);

    Cmd_Interventi_Macch = new ui::CommandButton(this, QStringLiteral("Cmd_Interventi_Macch"),
        QStringLiteral("Macchine con più Interventi"), 9120, 0, 1695, 555);
    Cmd_Interventi_Macch->setStyleSheet(QStringLiteral("text-align: center;"));

    Label1 = new ui::Label(
        this, QStringLiteral("Label1"), QStringLiteral("Conteggio"), 120, 960, 7455, 240);
    DataGrid1 = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 120, 1200, 7455, 3375);
    Label2 = new ui::Label(
        this, QStringLiteral("Label2"), QStringLiteral("Conteggio"), 120, 4680, 7455, 240);
    DataGrid2 = new ui::DataGrid(this, QStringLiteral("DataGrid2"), 120, 4920, 7455, 3135);

    Frame1 = new ui::Frame(
        this, QStringLiteral("Frame1"), QStringLiteral("DATI"), 7680, 960, 3735, 4575);
    // The six detail boxes from top to bottom, each in its captioned frame.
    struct Detail
    {
        // Pointers to members let the single loop below create each frame and box pair and store
        // them in the named fields that the handlers use.
        ui::Frame *Form11::*frame;
        ui::TextBox *Form11::*box;
        const char *frameName;
        const char *caption;
        const char *boxName;
    };
    const Detail details[] = {
        {&Form11::Frame2, &Form11::Txt_Modello, "Frame2", "Modello", "Txt_Modello"},
        {&Form11::Frame3, &Form11::txt_Causa, "Frame3", "Causa", "txt_Causa"},
        {&Form11::Frame4, &Form11::Txt_Ricambio, "Frame4", "Ricambio", "Txt_Ricambio"},
        {&Form11::Frame5, &Form11::Txt_Descrizione, "Frame5", "Descrizione:", "Txt_Descrizione"},
        {&Form11::Frame6, &Form11::Txt_DATA, "Frame6", "Data", "Txt_DATA"},
        {&Form11::Frame7, &Form11::Txt_Destinazione, "Frame7", "Destinazione:", "Txt_Destinazione"},
    };
    // With a start of 220 and steps of 720, the frames sit at 220, 940, 1660, 2380, 3100 and 3820.
    // The last ends at 4510, inside Frame1's height of 4575.
    double top = 220;
    for (const Detail &d : details) {
        auto *frame = new ui::Frame(Frame1, QString::fromLatin1(d.frameName),
            QString::fromUtf8(d.caption), 120, top, 3495, 690);
        this->*d.frame = frame;
        this->*d.box = new ui::TextBox(frame, QString::fromLatin1(d.boxName), 120, 270, 3255, 315);
        top += 720;
    }

    Label3 = new ui::Label(
        this, QStringLiteral("Label3"), QStringLiteral("Conteggio"), 7680, 5640, 3615, 240);
    DataGrid3 = new ui::DataGrid(this, QStringLiteral("DataGrid3"), 7680, 5880, 3615, 2175);

    // Starts as "0", so a drill-down made before any filter is used follows the per-cause mode.
    Txt_Case_Search = new ui::TextBox(
        this, QStringLiteral("Txt_Case_Search"), 0, 0, 600, 285, QStringLiteral("0"));
    Txt_Case_Search->setVisible(false);

    ui::HighlightOnFocus(DataCombo7);
    ui::HighlightOnFocus(Txt_Search_Mod_Macc);
    ui::HighlightOnFocus(Txt_Search_Destinazione);

    connect(DataCombo7, &ui::DataCombo::Change, this, &Form11::DataCombo7_Change);
    // The key code is ignored, so every key release in the box reruns the search, including keys
    // that leave the text unchanged.
    connect(Txt_Search_Mod_Macc, &ui::TextBox::KeyUp, this,
        [this](int) { Txt_Search_Mod_Macc_KeyUp(); });
    connect(Txt_Search_Destinazione, &ui::TextBox::KeyUp, this,
        [this](int) { Txt_Search_Destinazione_KeyUp(); });
    connect(Cmd_Interventi_Macch, &QPushButton::clicked, this, &Form11::Cmd_Interventi_Macch_Click);
    connect(DataGrid1, &ui::DataGrid::RowColChange, this, &Form11::DataGrid1_RowColChange);
    connect(DataGrid2, &ui::DataGrid::RowColChange, this, &Form11::DataGrid2_RowColChange);
    connect(DataGrid3, &ui::DataGrid::RowColChange, this, &Form11::DataGrid3_RowColChange);
}

void Form11::Form_Load()
{
    // Centred on the screen; "Statistiche" places it in the work area afterwards.
    goOn([this] {
        // Integer halves of the free space. The size stays the same and only the position changes.
        move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
            height());
    });
    goOn([this] {
        // Empty cause names are left out of the combo, and grouping on both ID and name keeps one
        // row per cause.
        Adodc9->setRecordSource(
            QStringLiteral("SELECT Tbl_Causa_Intervento.ID_CAUSA, "
                           "Tbl_Causa_Intervento.Causa_Interv FROM Tbl_Causa_Intervento "
                           "WHERE Tbl_Causa_Intervento.Causa_Interv <> '' "
                           "GROUP BY Tbl_Causa_Intervento.ID_CAUSA, "
                           "Tbl_Causa_Intervento.Causa_Interv "
                           "ORDER BY Tbl_Causa_Intervento.Causa_Interv"));
        DataCombo7->setRowSource(Adodc9, QStringLiteral("Causa_Interv"));
        Adodc9->refresh();
    });
    // Runs as its own step, so a failure in the combo's query does not prevent the counts from
    // loading.
    goOn([this] { LoadCauseCounts(); });
}

void Form11::LoadCauseCounts()
{
    goOn([this] {
        // Unfiltered counts ordered by unit, and within a unit by count, highest first.
        Adodc1->setRecordSource(causeCounts(kCountByCause, QString(), QString(),
            kByUnit + QStringLiteral(", Count(Tbl_Causa_Intervento.Causa_Interv) DESC")));
        DataGrid1->setDataSource(Adodc1);
        Adodc1->refresh();
    });
    goOn([this] { SetupCauseCountsGrid(); });
}

void Form11::clearCauseQuietly()
{
    // Restores the flag's previous value when the function returns, even if setText throws. The
    // change handler, if it fires, sees true and returns at once.
    QScopedValueRollback<bool> quiet(m_quietCause, true);
    DataCombo7->setText(QString());
}

void Form11::DataCombo7_Change()
{
    if (m_quietCause)
        return;
    // Picking a cause resets the other searches and the mode "0", which DataGrid1's row handler
    // then follows.
    ClearInterventionDetails();
    Txt_Search_Mod_Macc->clear();
    Txt_Search_Destinazione->clear();
    Txt_Case_Search->setText(QStringLiteral("0"));

    goOn([this] {
        const QString cause = DataCombo7->text();
        // For every cause there is no WHERE and the order is by unit only. Otherwise the cause
        // text is bound as the parameter.
        if (cause == kEveryCause)
            Adodc1->setRecordSource(causeCounts(kCountByCause, QString(), QString(), kByUnit));
        else
            Adodc1->setRecordSource(
                causeCounts(kCountByCause,
                    QStringLiteral("WHERE Tbl_Causa_Intervento.Causa_Interv = ? "), QString(),
                    kByUnit + QStringLiteral(", Count(Tbl_Ricerca.ID_CAUSA) DESC")),
                {cause});
    });
    goOn([this] {
        DataGrid1->setDataSource(Adodc1);
        Adodc1->refresh();
    });
    goOn([this] { SetupCauseCountsGrid(); });

    // Also fills Adodc2 with the parts for the chosen cause across all units. SetupCausePartsGrid
    // refreshes it and binds it to DataGrid2.
    goOn([this] {
        const QString parts = QStringLiteral("SELECT Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                                             "Tbl_Causa_Intervento.Causa_Interv, "
                                             "Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione, "
                                             "Count(Tbl_Ricerca.Ricambi) AS ConteggioDiRicambi ")
            + form11::kJoin;
        const QString grouping = QStringLiteral(
            "GROUP BY Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
            "Tbl_Causa_Intervento.Causa_Interv, Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione "
            "ORDER BY Count(Tbl_Ricerca.Ricambi) DESC");
        const QString cause = DataCombo7->text();
        if (cause == kEveryCause) {
            // Only in the every-cause case does the detail box show the combo text, since
            // ClearInterventionDetails emptied it above.
            txt_Causa->setText(cause);
            Adodc2->setRecordSource(parts + grouping);
        } else {
            Adodc2->setRecordSource(
                parts + QStringLiteral("WHERE Tbl_Causa_Intervento.Causa_Interv = ? ") + grouping,
                {cause});
        }
    });
    goOn([this] { SetupCausePartsGrid(); });
}

// Mode "0", the same as a cause pick. An empty box gives the pattern '' || '%', which matches
// every model that is not Null.
void Form11::Txt_Search_Mod_Macc_KeyUp()
{
    ClearInterventionDetails();
    clearCauseQuietly();
    Txt_Search_Destinazione->clear();
    Txt_Case_Search->setText(QStringLiteral("0"));
    goOn([this] {
        // The model from its start, the whole text as one term.
        Adodc1->setRecordSource(
            causeCounts(kCountOfCause, QStringLiteral("WHERE Tbl_Ricerca.Modello LIKE ? || '%' "),
                QString(), kByUnit),
            {Txt_Search_Mod_Macc->text()});
        DataGrid1->setDataSource(Adodc1);
        Adodc1->refresh();
    });
    goOn([this] { SetupCauseCountsGrid(); });
}

// Mode "1", which makes DataGrid1's row handler also match the destination text against the parts.
// The cause combo is cleared quietly, because its change handler would empty this very box.
void Form11::Txt_Search_Destinazione_KeyUp()
{
    ClearInterventionDetails();
    clearCauseQuietly();
    Txt_Search_Mod_Macc->clear();
    Txt_Case_Search->setText(QStringLiteral("1"));
    goOn([this] {
        // The destination anywhere; grouped but not shown, so a unit and cause stand once
        // for each matching destination.
        Adodc1->setRecordSource(
            causeCounts(kCountOfCause,
                QStringLiteral("WHERE Tbl_Ricerca.Destinazione LIKE '%' || ? || '%' "),
                QStringLiteral(", Tbl_Ricerca.Destinazione"), kByUnit),
            {Txt_Search_Destinazione->text()});
        DataGrid1->setDataSource(Adodc1);
        Adodc1->refresh();
    });
    goOn([this] { SetupCauseCountsGrid(); });
}

// Mode "2" ranks whole units by their intervention count across all causes. ID_NUM is selected so
// that the drill-down can read the unit from a hidden column.
void Form11::Cmd_Interventi_Macch_Click()
{
    ClearInterventionDetails();
    clearCauseQuietly();
    Txt_Search_Mod_Macc->clear();
    Txt_Case_Search->setText(QStringLiteral("2"));
    goOn([this] {
        // The count ordering comes first, so a unit with 12 interventions comes before one with 7,
        // and ties fall back to the unit order.
        Adodc1->setRecordSource(
            QStringLiteral(
                "SELECT Count(Tbl_Ricerca.ID_CAUSA) AS ConteggioDiID_CAUSA, Tbl_Ricerca.Macchina, "
                "Tbl_Ricerca.Modello, Tbl_Ricerca.Numerazione, Tbl_Ricerca.ID_NUM ")
            + form11::kJoin
            + QStringLiteral("GROUP BY Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                             "Tbl_Ricerca.Numerazione, Tbl_Ricerca.ID_NUM "
                             "ORDER BY Count(Tbl_Ricerca.ID_CAUSA) DESC, ")
            + kByUnit + QStringLiteral(", Count(Tbl_Causa_Intervento.Causa_Interv) DESC"));
        DataGrid1->setDataSource(Adodc1);
        Adodc1->refresh();
    });
    // A format of its own, because this query's columns differ from the cause counts: five of
    // them, with ID_NUM last and hidden.
    goOn([this] { SetupRankingGrid(); });
}

} // namespace parts_usage
