// The two grids of the interventions window: a unit chosen lists its interventions, an
// intervention chosen is loaded into the entry, and a press on the record grid places the
// consumption panel.
#include "form14.h"

#include "datareport14.h"
#include "datareport16.h"
#include "datareport9.h"
#include "form14_p.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <database/database.h>

namespace parts_usage {

namespace {

// The record grid shows description, family and destination of the whole rows; the other
// columns are hidden but keep the captions the window finds them by.
struct RecordColumn
{
    int position;
    const char *caption;
    double width;
};
const RecordColumn kRecordColumns[] = {{0, "ID", 0}, {7, "ID_DESCRIZIONE_RICAMBI", 0},
    {8, "Descrizione", 2200}, {9, "ID_RICAMBI", 0}, {10, "Ricambio", 2000}, {11, "Quantita", 0},
    {12, "Destinazione", 2100}};
constexpr int kRecordFields = 16;

double recordWidth(int position)
{
    for (const RecordColumn &c : kRecordColumns)
        if (c.position == position)
            return c.width;
    return 0;
}

} // namespace

// Every step's failure is passed over and the next step runs.
void Form14::DataGrid1_RowColChange()
{
    ClearUsageFields();
    Cmd_Edit->setCaption(QStringLiteral("MODIFICA"));
    Cmd_Edit->setEnabled(false);
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
    List1->hide();
    unloadUnitList();
    unloadUnitHistory();

    int model = 0;
    int unit = 0;
    goOn([&] { model = database::toKey(cellByCaption(DataGrid1, QStringLiteral("ID"))); });
    goOn([&] {
        unit = database::toKey(cellByCaption(DataGrid1, QStringLiteral("ID_NUMER0")));
        Txt_ID_NUM->setText(QString::number(unit));
    });

    // A search box that holds text narrows the list; a later box replaces an earlier one.
    // The text is one pattern, found anywhere in its field.
    QString sql = QStringLiteral("SELECT * From Tbl_Ricerca Where ID_MODELLO = ? and ID_NUM= ? "
                                 "ORDER BY Ricambi ;");
    QVariantList params = {model, unit};
    const struct
    {
        ui::TextBox *box;
        const char *sql;
    } searches[] = {
        {Txt_Search_Ric,
            "SELECT * From Tbl_Ricerca Where ID_NUM= ? and Ricambi Like ? ORDER BY Ricambi;"},
        {Txt_Search_Desc, "SELECT * From Tbl_Ricerca Where ID_NUM= ? and Descrizione Like ?"},
        {Txt_Search_Destin, "SELECT * From Tbl_Ricerca Where ID_NUM= ? and Destinazione Like ?"},
    };
    for (const auto &search : searches) {
        if (search.box->text().isEmpty())
            continue;
        sql = QString::fromLatin1(search.sql);
        params = {unit, QStringLiteral("%") + search.box->text() + QStringLiteral("%")};
    }
    goOn([&] {
        Adodc3->setRecordSource(sql, params);
        DataGrid2->setDataSource(Adodc3);
        Adodc3->refresh();
    });
    goOn([this] { setupRecordGrid(); });
    goOn([this] {
        Label1->setCaption(QStringLiteral("Trovati Componenti Macchina N° ")
            + QString::number(Adodc3->recordset().recordCount()));
    });
    Txt_Posizione->setText(QString::number(DataGrid1->row()));
}

void Form14::setupRecordGrid()
{
    for (int i = 0; i < kRecordFields; ++i) {
        DataGrid2->setColumnWidth(i, recordWidth(i));
        DataGrid2->setColumnVisible(i, recordWidth(i) > 0);
    }
    for (int i = 0; i < kRecordFields; ++i)
        DataGrid2->setColumnLocked(i, true);
    for (const RecordColumn &c : kRecordColumns)
        DataGrid2->setColumnCaption(c.position, QString::fromLatin1(c.caption));
}

// The record loader. Every combo written runs its own look-ups at once, so the order of the
// writes decides the keys left: the unit is found again by its model and number, the
// family and the item keep the record's own keys, and the stock figures are those of the
// record's own item. Every step's failure is passed over; a Null field is not written.
void Form14::DataGrid2_RowColChange()
{
    ClearUsageFields();
    unloadUnitHistory();
    Cmd_Edit->setEnabled(true);

    int record = 0;
    int item = 0;
    goOn([&] {
        record = database::toKey(cellByCaption(DataGrid2, QStringLiteral("ID")));
        TXT_ID_IMG->setText(QString::number(record));
    });
    goOn([&] {
        item = database::toKey(cellByCaption(DataGrid2, QStringLiteral("ID_DESCRIZIONE_RICAMBI")));
    });

    bool ownItem = false;
    goOn([&] {
        const ado::Recordset figures = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Descrizione_Ricambi.Giacenza, "
                           "Tbl_Descrizione_Ricambi.Scorta, Tbl_Ricerca.Quantita, Tbl_Ricerca.ID "
                           "FROM Tbl_Ricerca INNER JOIN Tbl_Descrizione_Ricambi ON "
                           "Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI = "
                           "Tbl_Descrizione_Ricambi.ID_DESCRIZIONE_RICAMBI "
                           "WHERE Tbl_Ricerca.ID = ?;"),
            {record});
        if (figures.eof())
            return;
        ownItem = true;
        QString text;
        if (fieldText(figures, "Giacenza", text))
            Txt_Giac->setText(text);
        if (fieldText(figures, "Scorta", text))
            Txt_Scorta->setText(text);
        if (fieldText(figures, "Quantita", text)) {
            Txt_prelievo->setText(text);
            Txt_prelievo_OLD->setText(text);
        }
    });

    // Only a record with a known cause fills the rest of the entry.
    ado::Recordset rs;
    goOn([&] {
        rs = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Ricerca.*, Tbl_Causa_Intervento.Causa_Interv FROM "
                           "Tbl_Causa_Intervento INNER JOIN Tbl_Ricerca ON "
                           "Tbl_Causa_Intervento.ID_CAUSA = Tbl_Ricerca.ID_CAUSA Where ID = ?"),
            {record});
    });
    if (!rs.isOpen() || rs.eof())
        return;

    goOn([&] {
        const QVariant day = rs.field(QStringLiteral("Data")).value();
        if (day.isNull() || !day.toDate().isValid())
            return;
        DTPicker1->show();
        DTPicker1->setValue(day.toDate());
    });

    const auto put = [&](const char *field, const std::function<void(const QString &)> &write) {
        goOn([&] {
            QString text;
            if (fieldText(rs, field, text))
                write(text);
        });
    };
    const auto putKey = [&](const char *field, ui::TextBox *box) {
        goOn([&] {
            const QVariant value = rs.field(QString::fromLatin1(field)).value();
            if (!value.isNull())
                box->setText(QString::number(database::toKey(value)));
        });
    };
    const auto combo
        = [](ui::DataCombo *c) { return [c](const QString &text) { c->setText(text); }; };

    putKey("ID_MODELLO", ID_MODELLO);
    put("Ricambi", combo(DataCombo1));
    putKey("ID", txtID);
    put("Macchina", combo(DataCombo3));
    putKey("ID_NUM", Txt_ID_NUM);
    put("Descrizione", combo(DataCombo5));
    // The item the description named, whose destinations are listed already.
    const QString named = Txt_ID_DESCRIZIONE_RIC->text();
    put("Destinazione", combo(DataCombo6));
    putKey("ID_RICAMBI", Txt_ID_Ricambi);
    Txt_ID_DESCRIZIONE_RIC->setText(QString::number(item));
    put("Modello", combo(DataCombo2));
    put("Numerazione", combo(DataCombo4));
    putKey("ID_CAUSA", Txt_ID_CAUSA);
    put("Causa_Interv", combo(DataCombo7));

    // Two items may share a description: the figures shown are the record's own item's,
    // and an item no longer in the catalogue shows none.
    goOn([&] {
        if (!ownItem || !showStockItem(item, named != QString::number(item))) {
            Txt_Giac->setText(QStringLiteral("0"));
            Txt_Scorta->setText(QStringLiteral("0"));
        }
    });

    put("Percorso", [this](const QString &t) { Txt_Percorso->setText(t); });
    put("Images", [this](const QString &t) { Txt_Images->setText(t); });
    ShowPartConsumptionByYear(Frame10, Adodc10, DataGrid3, Txt_ID_DESCRIZIONE_RIC->text());
    Cmd_Photo->setEnabled(!Txt_Posizione->text().isEmpty());
}

// The panel's bottom edge comes to the pointer; its left edge lies X twips from the
// window's left edge. Showing it is the record loader's.
void Form14::DataGrid2_MouseDown(int, int, float x, float y)
{
    ui::setTop(Frame10, ui::geometry(DataGrid2).top + y - ui::geometry(Frame10).height);
    ui::setLeft(Frame10, x);
}

} // namespace parts_usage
