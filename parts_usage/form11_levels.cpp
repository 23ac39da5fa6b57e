// The drill-down of the statistics window: a count row lists its parts, a part its dates and
// destinations, a date row fills the last two detail boxes. Every value taken from a grid row
// or a detail box is bound, so a quote in a name matches the stored text at every level.
#include "form11.h"

#include "form11_p.h"

#include <ado/values.h>
#include <database/database.h>

#include <initializer_list>

namespace parts_usage {

using form11::goOn;

namespace {

// The current row's cell of the column bearing that caption: the window finds its columns
// by the captions its formats give them, hidden columns included.
QVariant cellByCaption(ui::DataGrid *grid, const QString &caption)
{
    // The columns are scanned in order, so if two share a caption the leftmost wins. value(i)
    // reads the current row.
    for (int i = 0; i < grid->columnCount(); ++i)
        if (grid->column(i).caption == caption)
            return grid->value(i);
    // A missing caption throws. Inside goOn this leaves the caller's variable as it was, usually
    // empty.
    throw ado::Error(
        ado::err::SubscriptOutOfRange, QStringLiteral("Indice non compreso nell'intervallo"));
}

QString textByCaption(ui::DataGrid *grid, const QString &caption)
{
    return ado::displayText(cellByCaption(grid, caption));
}

// A width of 0 hides the column, but it keeps its caption for cellByCaption.
struct ColumnFormat
{
    const char *caption;
    double width;
};

// Widths, then locks, then captions, then the count line; a failure ends the format there,
// leaving the count line as it was.
void formatGrid(ui::DataGrid *grid, std::initializer_list<ColumnFormat> columns, ui::Label *label,
    const QString &countText, int rows)
{
    // Formats apply by position from column 0, so the list order must match the query's column
    // order.
    int i = 0;
    for (const ColumnFormat &c : columns) {
        grid->setColumnWidth(i, c.width);
        grid->setColumnVisible(i, c.width > 0);
        ++i;
    }
    // Locks each formatted column so the grids cannot edit the rows they show.
    for (i = 0; i < int(columns.size()); ++i)
        grid->setColumnLocked(i, true);
    i = 0;
    // cellByCaption depends on these captions. Renaming one, for example "Modello", makes the
    // drill-down lookup for it throw.
    for (const ColumnFormat &c : columns)
        grid->setColumnCaption(i++, QString::fromUtf8(c.caption));
    // For example, "Conteggio Cause: " followed by 14 gives "Conteggio Cause: 14". Because rows is
    // an argument, rowsOf runs before this function, and if it throws nothing at all is formatted.
    label->setCaption(countText + QString::number(rows));
}

int rowsOf(const ui::DataControl *control)
{
    // A recordset that is not open, for example after a failed query, throws instead of giving a
    // count.
    const ado::Recordset rs = control->recordset();
    if (!rs.isOpen())
        throw ado::Error(ado::err::RowsetNotAvailable, QStringLiteral("Rowset non disponibile"));
    return rs.recordCount();
}

// Six columns, in the order of SetupCausePartsGrid's formats.
const QString kPartsOfCause = QStringLiteral(
    "SELECT Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, Tbl_Causa_Intervento.Causa_Interv, "
    "Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione, Count(Tbl_Ricerca.Ricambi) AS "
    "ConteggioDiRicambi ");

} // namespace

void Form11::DataGrid1_RowColChange()
{
    ClearInterventionDetails();
    // The mode written by whichever filter in form11.cpp ran last.
    const QString mode = Txt_Case_Search->text();
    if (mode == QLatin1String("0") || mode == QLatin1String("1")) {
        QString cause;
        QString model;
        // Each read is a separate step, so a missing column leaves only its own value empty. The
        // boxes below are set from whatever was read.
        goOn([&] { cause = textByCaption(DataGrid1, QStringLiteral("Causa")); });
        goOn([&] { model = textByCaption(DataGrid1, QStringLiteral("Modello")); });
        Txt_Modello->setText(model);
        txt_Causa->setText(cause);
        goOn([&] {
            if (mode == QLatin1String("0")) {
                // Matched on model name and cause but grouped by machine too, so two machines with
                // a model of the same name give separate rows.
                Adodc2->setRecordSource(kPartsOfCause + form11::kJoin
                        + QStringLiteral(
                            "WHERE Tbl_Ricerca.Modello = ? "
                            "AND Tbl_Causa_Intervento.Causa_Interv = ? "
                            "GROUP BY Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                            "Tbl_Causa_Intervento.Causa_Interv, Tbl_Ricerca.Ricambi, "
                            "Tbl_Ricerca.Descrizione ORDER BY Count(Tbl_Ricerca.Ricambi) DESC"),
                    {model, cause});
            } else {
                // A part stands once for each distinct destination that matches the search.
                Adodc2->setRecordSource(kPartsOfCause + form11::kJoin
                        + QStringLiteral("WHERE Tbl_Ricerca.Modello = ? "
                                         "AND Tbl_Causa_Intervento.Causa_Interv = ? "
                                         "AND Tbl_Ricerca.Destinazione LIKE '%' || ? || '%' "
                                         "GROUP BY Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                                         "Tbl_Causa_Intervento.Causa_Interv, Tbl_Ricerca.Ricambi, "
                                         "Tbl_Ricerca.Descrizione, Tbl_Ricerca.Destinazione "
                                         "ORDER BY Count(Tbl_Ricerca.Ricambi) DESC"),
                    {model, cause, Txt_Search_Destinazione->text()});
            }
        });
        // SetupCausePartsGrid refreshes Adodc2 and binds it to DataGrid2.
        goOn([this] { SetupCausePartsGrid(); });
    } else if (mode == QLatin1String("2")) {
        // Stays 0 if the ID_NUM cell cannot be read.
        int unit = 0;
        goOn([&] { Txt_Modello->setText(textByCaption(DataGrid1, QStringLiteral("Modello"))); });
        // ID_NUM is the ranking grid's hidden column and is still found by its caption.
        goOn([&] { unit = database::toKey(cellByCaption(DataGrid1, QStringLiteral("ID_NUM"))); });
        goOn([&] {
            // Numerazione comes last to match SetupUnitPartsGrid's sixth, hidden column, which
            // DataGrid2's handler reads in mode "2".
            Adodc2->setRecordSource(
                QStringLiteral("SELECT Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                               "Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione, "
                               "Count(Tbl_Ricerca.Ricambi) AS ConteggioDiRicambi, "
                               "Tbl_Ricerca.Numerazione ")
                    + form11::kJoin
                    + QStringLiteral("WHERE Tbl_Ricerca.ID_NUM = ? "
                                     "GROUP BY Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                                     "Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione, "
                                     "Tbl_Ricerca.Numerazione, Tbl_Ricerca.ID_NUM "
                                     "ORDER BY Count(Tbl_Ricerca.Ricambi) DESC"),
                {unit});
        });
        goOn([this] { SetupUnitPartsGrid(); });
    }
}

void Form11::DataGrid2_RowColChange()
{
    // Keeps the model and cause boxes, which the queries below read back.
    ClearPartDetails();
    QString description;
    QString part;
    goOn([&] { description = textByCaption(DataGrid2, QStringLiteral("Descrizione")); });
    Txt_Descrizione->setText(description);
    goOn([&] { part = textByCaption(DataGrid2, QStringLiteral("Ricambio")); });
    Txt_Ricambio->setText(part);

    const QString mode = Txt_Case_Search->text();
    if (mode == QLatin1String("0") || mode == QLatin1String("1")) {
        goOn([&] {
            // The model and cause come from the boxes that DataGrid1's handler filled, so they
            // belong to the first grid's current row.
            Adodc3->setRecordSource(
                QStringLiteral("SELECT Tbl_Ricerca.Data, Tbl_Ricerca.Destinazione ") + form11::kJoin
                    + QStringLiteral("WHERE Tbl_Ricerca.Modello = ? AND Tbl_Ricerca.Ricambi = ? "
                                     "AND Tbl_Ricerca.Descrizione = ? "
                                     "AND Tbl_Causa_Intervento.Causa_Interv = ? "
                                     "GROUP BY Tbl_Ricerca.Data, Tbl_Ricerca.Destinazione, "
                                     "Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                                     "Tbl_Causa_Intervento.Causa_Interv, Tbl_Ricerca.Ricambi, "
                                     "Tbl_Ricerca.Descrizione"),
                {Txt_Modello->text(), part, description, txt_Causa->text()});
        });
    } else if (mode == QLatin1String("2")) {
        QString number;
        // Read from the hidden Numerazione column of the unit-parts format.
        goOn([&] { number = textByCaption(DataGrid2, QStringLiteral("Numerazione")); });
        goOn([&] {
            Adodc3->setRecordSource(
                QStringLiteral("SELECT Tbl_Ricerca.Data, Tbl_Ricerca.Destinazione ") + form11::kJoin
                    + QStringLiteral("WHERE Tbl_Ricerca.Modello = ? AND Tbl_Ricerca.Ricambi = ? "
                                     "AND Tbl_Ricerca.Descrizione = ? "
                                     "AND Tbl_Ricerca.Numerazione = ? "
                                     "GROUP BY Tbl_Ricerca.Data, Tbl_Ricerca.Destinazione, "
                                     "Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                                     "Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione, "
                                     "Tbl_Ricerca.Numerazione"),
                {Txt_Modello->text(), part, description, number});
        });
    }
    // Shared by both modes. If neither mode matches, Adodc3 keeps its previous source and is only
    // refreshed.
    goOn([this] {
        DataGrid3->setDataSource(Adodc3);
        Adodc3->refresh();
    });
    goOn([this] { SetupDestinationsGrid(); });
}

void Form11::DataGrid3_RowColChange()
{
    ClearDestinationDetails();
    // A Null cell leaves its box empty.
    goOn([this] {
        const QVariant date = cellByCaption(DataGrid3, QStringLiteral("Data"));
        // A Null value leaves the box as ClearDestinationDetails left it, empty.
        if (!date.isNull())
            Txt_DATA->setText(ado::displayText(date));
    });
    goOn([this] {
        const QVariant destination = cellByCaption(DataGrid3, QStringLiteral("Destinazione"));
        if (!destination.isNull())
            Txt_Destinazione->setText(ado::displayText(destination));
    });
}

void Form11::SetupCauseCountsGrid()
{
    // Five columns in the order causeCounts selects them: machine, model, number, cause and count.
    formatGrid(DataGrid1,
        {{"Macchina", 2000}, {"Modello", 2000}, {"N°M", 700}, {"Causa", 1000}, {"N°C", 700}},
        Label1, QStringLiteral("Conteggio Cause: "), rowsOf(Adodc1));
}

void Form11::SetupRankingGrid()
{
    // Follows the ranking query's order, with the count first and ID_NUM last and hidden.
    formatGrid(DataGrid1,
        {{"Interventi", 1000}, {"Macchina", 2000}, {"Modello", 1500}, {"N°M", 1000}, {"ID_NUM", 0}},
        Label1, QStringLiteral("Conteggio Interventi: "), rowsOf(Adodc1));
}

void Form11::SetupCausePartsGrid()
{
    // The caller has already set Adodc2's source; refreshing before binding lets the grid and
    // rowsOf see the new rows.
    Adodc2->refresh();
    DataGrid2->setDataSource(Adodc2);
    formatGrid(DataGrid2,
        {{"Macchina", 0}, {"Modello", 0}, {"Causa", 0}, {"Ricambio", 2000}, {"Descrizione", 3000},
            {"N°", 500}},
        Label2, QStringLiteral("Conteggio Interventi: "), rowsOf(Adodc2));
}

void Form11::SetupUnitPartsGrid()
{
    Adodc2->refresh();
    DataGrid2->setDataSource(Adodc2);
    formatGrid(DataGrid2,
        {{"Macchina", 0}, {"Modello", 1500}, {"Ricambio", 1600}, {"Descrizione", 2000},
            {"Conteggio", 500}, {"Numerazione", 0}},
        Label2, QStringLiteral("Conteggio Interventi: "), rowsOf(Adodc2));
}

void Form11::SetupDestinationsGrid()
{
    // Adodc3 is bound and refreshed by DataGrid2's handler before this runs.
    formatGrid(DataGrid3, {{"Data", 1500}, {"Destinazione", 2200}}, Label3,
        QStringLiteral("Conteggio Destinazioni: "), rowsOf(Adodc3));
}

void Form11::ClearInterventionDetails()
{
    // Each level clears its own boxes and then those of the levels below it.
    Txt_Modello->clear();
    txt_Causa->clear();
    ClearPartDetails();
}

void Form11::ClearPartDetails()
{
    Txt_Ricambio->clear();
    Txt_Descrizione->clear();
    ClearDestinationDetails();
}

void Form11::ClearDestinationDetails()
{
    Txt_DATA->clear();
    Txt_Destinazione->clear();
}

} // namespace parts_usage
