// The four search boxes of the interventions window: each narrows the unit grid, at every
// key release, to the units with an intervention whose family, description, destination
// or model matches the typed text. Only one box holds text at a time.
#include "form14.h"

#include "form14_p.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <database/database.h>
#include <ui/controls.h>

namespace parts_usage {

namespace {

// The family and description searches keep their matching units in Tbl_Search; its fifth
// column holds the field searched. Only the searched field differs between them.
QString searchTableFill(const QString &field)
{
    return QStringLiteral(
        "INSERT INTO Tbl_Search SELECT Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Modello, "
        "Tbl_Ricerca.Numerazione, Tbl_Macchina.Stato, %1, Tbl_Ricerca.ID_NUM FROM "
        "Tbl_Ricerca INNER JOIN Tbl_Macchina ON Tbl_Ricerca.ID_MODELLO = "
        "Tbl_Macchina.ID_MODELLO WHERE %1 LIKE ? GROUP BY Tbl_Macchina.ID_MODELLO, "
        "Tbl_Macchina.Modello, Tbl_Ricerca.Numerazione, Tbl_Macchina.Stato, %1, "
        "Tbl_Ricerca.ID_NUM ORDER BY Tbl_Macchina.Modello, VAL(Tbl_Ricerca.Numerazione);")
        .arg(field);
}

// The typed text is one pattern, blanks and quotes included, found anywhere in the field.
QString contains(const QString &text)
{
    return QStringLiteral("%") + text + QStringLiteral("%");
}

} // namespace

void Form14::connectSearches()
{
    for (ui::TextBox *box :
        {Txt_Search_Mod_Macc, Txt_Search_Ric, Txt_Search_Desc, Txt_Search_Destin}) {
        connect(box, &ui::TextBox::GotFocus, this, [this, box] { searchBoxGotFocus(box); });
        connect(box, &ui::TextBox::LostFocus, this,
            [box] { ui::setBackColor(box, ui::colors::White); });
    }
    connect(Txt_Search_Ric, &ui::TextBox::KeyUp, this, [this] { Txt_Search_Ric_KeyUp(); });
    connect(Txt_Search_Desc, &ui::TextBox::KeyUp, this, [this] { Txt_Search_Desc_KeyUp(); });
    connect(Txt_Search_Destin, &ui::TextBox::KeyUp, this, [this] { Txt_Search_Destin_KeyUp(); });
    connect(
        Txt_Search_Mod_Macc, &ui::TextBox::KeyUp, this, [this] { Txt_Search_Mod_Macc_KeyUp(); });
}

// Entering a box leaves it the only one with text; its own text is not selected, so a key
// typed goes on from what is there.
void Form14::searchBoxGotFocus(ui::TextBox *box)
{
    ui::setBackColor(box, ui::colors::FocusOrange);
    List1->hide();
    emptyOtherSearches(box);
    box->deselect();
}

void Form14::emptyOtherSearches(ui::TextBox *kept)
{
    for (ui::TextBox *box :
        {Txt_Search_Mod_Macc, Txt_Search_Ric, Txt_Search_Desc, Txt_Search_Destin})
        if (box != kept)
            box->setText(QString());
}

void Form14::Txt_Search_Ric_KeyUp()
{
    searchThroughTable(Txt_Search_Ric);
}

void Form14::Txt_Search_Desc_KeyUp()
{
    searchThroughTable(Txt_Search_Desc);
}

// An emptied box leaves the last result on screen. Every step's failure is passed over
// and the next step runs.
void Form14::searchThroughTable(ui::TextBox *box)
{
    goOn([this] { ClearUsageFields(); });
    emptyOtherSearches(box);
    if (box->text().isEmpty())
        return;
    {
        // One commit for the whole remaking, which otherwise costs most of a key's time.
        ado::Transaction transaction;
        goOn([this] { DropUnitSearchTable(); });
        goOn([this] { BuildUnitSearchTable(); });
    }
    showUnitSearch(QStringLiteral("SELECT Tbl_Search.ID_MODELLO, Tbl_Search.Modello, "
                                  "Tbl_Search.Numerazione, Tbl_Search.Stato, Tbl_Search.ID_NUM "
                                  "From Tbl_Search GROUP BY Tbl_Search.ID_MODELLO, "
                                  "Tbl_Search.Modello, Tbl_Search.Numerazione, Tbl_Search.Stato, "
                                  "Tbl_Search.ID_NUM ORDER BY Tbl_Search.Modello, "
                                  "VAL(Tbl_Search.Numerazione);"),
        {});
}

// A destination search lists a unit once for each of its matching destinations; an empty
// box lists every unit with a destination.
void Form14::Txt_Search_Destin_KeyUp()
{
    goOn([this] { ClearUsageFields(); });
    emptyOtherSearches(Txt_Search_Destin);
    showUnitSearch(
        QStringLiteral(
            "SELECT Tbl_Ricerca.ID_MODELLO, Tbl_Macchina.Modello, Tbl_Ricerca.Numerazione, "
            "Tbl_Macchina.Stato, Tbl_Ricerca.ID_NUM FROM Tbl_Ricerca INNER JOIN Tbl_Macchina ON "
            "Tbl_Ricerca.ID_MODELLO = Tbl_Macchina.ID_MODELLO WHERE Tbl_Ricerca.Destinazione "
            "LIKE ? GROUP BY Tbl_Ricerca.ID_MODELLO, Tbl_Macchina.Modello, "
            "Tbl_Ricerca.Numerazione, Tbl_Macchina.Stato, VAL(Tbl_Ricerca.Numerazione), "
            "Tbl_Ricerca.Destinazione, Tbl_Ricerca.ID_NUM ORDER BY "
            "VAL(Tbl_Ricerca.Numerazione);"),
        {contains(Txt_Search_Destin->text())});
}

// The model name matches from its start; an empty box lists every unit with interventions.
void Form14::Txt_Search_Mod_Macc_KeyUp()
{
    goOn([this] { ClearUsageFields(); });
    emptyOtherSearches(Txt_Search_Mod_Macc);
    showUnitSearch(
        QStringLiteral(
            "SELECT Tbl_Ricerca.ID_MODELLO, Tbl_Macchina.Modello, Tbl_Ricerca.Numerazione, "
            "Tbl_Macchina.Stato, Tbl_Ricerca.ID_NUM FROM Tbl_Ricerca INNER JOIN Tbl_Macchina ON "
            "Tbl_Ricerca.ID_MODELLO = Tbl_Macchina.ID_MODELLO WHERE Tbl_Macchina.Modello LIKE ? "
            "GROUP BY Tbl_Ricerca.ID_MODELLO, Tbl_Macchina.Modello, Tbl_Ricerca.Numerazione, "
            "Tbl_Macchina.Stato, VAL(Tbl_Ricerca.Numerazione), Tbl_Ricerca.ID_NUM ORDER BY "
            "VAL(Tbl_Ricerca.Numerazione);"),
        {Txt_Search_Mod_Macc->text() + QStringLiteral("%")});
}

// The searches' results share the unit grid's data control and its search layout.
void Form14::showUnitSearch(const QString &sql, const QVariantList &params)
{
    goOn([&] {
        Adodc6->setRecordSource(sql, params);
        DataGrid1->setDataSource(Adodc6);
    });
    goOn([this] { SetupUnitSearchGrid(); });
    goOn([this] {
        Label6->setCaption(QStringLiteral("Conteggio Macchine: ")
            + QString::number(Adodc6->recordset().recordCount()));
    });
}

// Dropping a table that is not there yet is no failure.
void Form14::DropUnitSearchTable()
{
    ado::Connection().execute(QStringLiteral("DROP TABLE IF EXISTS Tbl_Search"));
}

// The description box is used when it holds text, otherwise the family box. When the
// fill fails the table stays empty, and the grid shows what it holds.
void Form14::BuildUnitSearchTable()
{
    const bool description = !Txt_Search_Desc->text().isEmpty();
    const QString field = description ? QStringLiteral("Tbl_Ricerca.Descrizione")
                                      : QStringLiteral("Tbl_Ricerca.Ricambi");
    const QString text = description ? Txt_Search_Desc->text() : Txt_Search_Ric->text();
    ado::Connection connection;
    database::recreateWorkTable(connection, QStringLiteral("Tbl_Search"));
    connection.execute(searchTableFill(field), {contains(text)});
}

} // namespace parts_usage
