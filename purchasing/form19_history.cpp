// The purchase order window's other side: fulfilling the order, listing the fulfilled
// orders, receiving their goods into stock and printing.
#include "form19.h"

#include "datareport1.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/recordset.h>
#include <app_shell/product.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace purchasing {

namespace {

template<typename Step>
void step(Step &&s)
{
    ado::passOver(ado::err::Any, std::forward<Step>(s));
}

const QString kNotReceived = QStringLiteral("Non Ricevuto");

// A fulfilment date is the text dd/mm/yyyy: ordered as text, 28/02/2024 would come before
// 15/03/2024 in a newest-first list. Newest first goes by year, month, then the whole text.
QString fulfilmentNewestFirst()
{
    return QStringLiteral("substr(DATA, 7, 4) DESC, substr(DATA, 4, 2) DESC, DATA DESC");
}

// A receipt day is the text d/m/yyyy, without leading zeros; as a number yyyymmdd it
// orders by the day it stands for.
QString receiptDayNumber()
{
    const QString rest = QStringLiteral("substr(Data_Ricevuto, instr(Data_Ricevuto, '/') + 1)");
    return QStringLiteral("(CAST(substr(%1, instr(%1, '/') + 1) AS INTEGER) * 10000 + "
                          "CAST(substr(%1, 1, instr(%1, '/') - 1) AS INTEGER) * 100 + "
                          "CAST(substr(Data_Ricevuto, 1, instr(Data_Ricevuto, '/') - 1) AS "
                          "INTEGER))")
        .arg(rest);
}

} // namespace

void Form19::Check1_Click()
{
    Cmd_Evadi->setEnabled(Check1->isChecked());
}

void Form19::Check2_Click()
{
    Cmd_Confirm->setEnabled(Check2->isChecked());
}

void Form19::Cmd_Evadi_Click()
{
    if (!Check1->isChecked())
        return;
    if (ui::MsgBox(QStringLiteral("Una volta Evaso l'ordine, non sarà possibile recuperare i "
                                  "dati presenti, Procediamo?"),
            ui::vbYesNo + ui::vbQuestion, QStringLiteral("EVADI ORDINE"))
        != ui::vbYes)
        return;

    try {
        // Every line is copied and the order emptied together, or neither happens: no line
        // is lost and none is fulfilled twice.
        ado::Transaction transaction;
        ado::Connection connection;
        connection.execute(
            QStringLiteral("INSERT INTO Tbl_Historian_Orders ( DATA, ID_RICAMBI, Ricambi, "
                           "ID_DESCRIZIONE_RICAMBI, Descrizione, Codice, Quantita, ID_FORNITORE, "
                           "Fornitore ) SELECT ? AS Data, Tbl_Order.ID_RICAMBI, Tbl_Order.Ricambi, "
                           "Tbl_Order.ID_DESCRIZIONE_RICAMBI, Tbl_Order.Descrizione, "
                           "Tbl_Order.Codice, Tbl_Order.Quantita, Tbl_Order.ID_FORNITORE, "
                           "Tbl_Order.Fornitore FROM Tbl_Order"),
            {ado::dateText(ado::clock::today())});
        connection.execute(QStringLiteral("DELETE FROM Tbl_Order"));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
        return;
    }

    step([&] { Adodc2->refresh(); });
    Check1->setChecked(false);
    ui::MsgBox(QStringLiteral("L'Ordine è Stato Evaso!!"), ui::vbInformation,
        QStringLiteral("ORDINE EVASO"));
    Cmd_Evadi->setEnabled(false);
    const QString caption = this->caption();
    step([&] { app_shell::ReloadInWorkArea(QString::fromLatin1(Name)); });
    step([&] {
        ui::Registry::get(QStringLiteral("frmMain")).setCaption(app_shell::captionWith(caption));
    });
}

void Form19::Cmd_Storico_Ordini_Click()
{
    ClearOrderEntry();
    Txt_Vis_List->setText(QStringLiteral("0"));
    FillOrderDates();
    Cmd_Storico_Ordini->setEnabled(false);
    Cmd_Merce_da_Ricevere->setEnabled(true);
}

void Form19::Cmd_Merce_da_Ricevere_Click()
{
    ClearOrderEntry();
    Txt_Vis_List->setText(QStringLiteral("1"));
    FillPendingOrderDates();
    Cmd_Storico_Ordini->setEnabled(true);
    Cmd_Merce_da_Ricevere->setEnabled(false);
}

void Form19::FillOrderDates()
{
    fillDates(QStringLiteral("SELECT DATA FROM Tbl_Historian_Orders GROUP BY DATA ORDER BY ")
            + fulfilmentNewestFirst(),
        QStringLiteral("N° Storico Ordini "));
}

void Form19::FillPendingOrderDates()
{
    fillDates(QStringLiteral("SELECT DATA FROM Tbl_Historian_Orders WHERE Data_Ricevuto = "
                             "'Non Ricevuto' GROUP BY DATA ORDER BY ")
            + fulfilmentNewestFirst(),
        QStringLiteral("N°Ordini in Attesa "));
}

void Form19::fillDates(const QString &sql, const QString &caption)
{
    List2->clear();
    // With no date the caption ends with its blank: the count is written only once there is one.
    int count = 0;
    step([&] {
        ado::Recordset rs = ado::Recordset::query(sql);
        for (; !rs.eof(); rs.moveNext()) {
            List2->addItem(rs.field(0).text());
            ++count;
        }
    });
    Frame2->setCaption(count > 0 ? caption + QString::number(count) : caption);
}

void Form19::List2_Click()
{
    ClearOrderEntry();
    Cmd_Vis_Ordine->setEnabled(true);
    Cmd_Add->setEnabled(false);
    Cmd_Delete->setEnabled(false);
    const int list = Txt_Vis_List->text().toInt();
    if (list == 0)
        LoadHistoryOrder();
    if (list == 1)
        LoadPendingLines();
}

void Form19::LoadHistoryOrder()
{
    // The lines awaiting goods first, then the received ones, latest receipt first.
    showHistory(QStringLiteral("SELECT * FROM Tbl_Historian_Orders WHERE Data = ? ORDER BY "
                               "CASE WHEN Data_Ricevuto = 'Non Ricevuto' THEN 0 ELSE 1 END, ")
            + receiptDayNumber() + QStringLiteral(" DESC"),
        QStringLiteral("1"));
}

void Form19::LoadPendingLines()
{
    showHistory(QStringLiteral("SELECT * FROM Tbl_Historian_Orders WHERE Data = ? AND "
                               "Data_Ricevuto = 'Non Ricevuto' ORDER BY Ricambi, Descrizione"),
        QStringLiteral("2"));
}

void Form19::showHistory(const QString &sql, const QString &mode)
{
    step([&] {
        Adodc2->setRecordSource(sql, {List2->text()});
        DataGrid2->setDataSource(Adodc2);
        Adodc2->refresh();
    });
    step([&] {
        // The grid shows family, description, code, quantity, receipt and supplier.
        const double widths[] = {0, 0, 0, 2500, 0, 2500, 1000, 500, 1000, 0, 1000};
        for (int i = 0; i < 11; ++i) {
            DataGrid2->setColumnWidth(i, widths[i]);
            DataGrid2->setColumnVisible(i, widths[i] > 0);
            DataGrid2->setColumnLocked(i, true);
        }
    });
    step([&] {
        const char *captions[]
            = {"ID_Historian_Orders", "DATA", "ID_RICAMBI", "Ricambi", "ID_DESCRIZIONE_RICAMBI",
                "Descrizione", "Codice", "Q.ta", "Ricevuto", nullptr, "Fornitore"};
        for (int i = 0; i < 11; ++i)
            if (captions[i])
                DataGrid2->setColumnCaption(i, QString::fromLatin1(captions[i]));
    });
    step([&] {
        Frame1->setCaption(QStringLiteral("Conteggio Ricambi in Ordine: ")
            + QString::number(Adodc2->recordset().recordCount()));
    });
    Check1->setEnabled(false);
    Txt_Info_Print->setText(mode);
}

void Form19::DataGrid2_RowColChange()
{
    Check2->setEnabled(false);
    const int mode = Txt_Info_Print->text().toInt();
    if (mode != 1 && mode != 2)
        return;

    // A line without a value, a rejected value or no current row skips its step.
    const ado::ErrorNumbers skipped
        = {ado::err::InvalidUseOfNull, ado::err::InvalidPropertyValue, ado::err::GridNoCurrentRow};
    try {
        int key = 0;
        ado::passOver(skipped, [&] {
            key = database::toKey(DataGrid2->value(QStringLiteral("ID_Historian_Orders")));
        });
        Txt_ID_Historian_Orders->setText(QString::number(key));
        ado::passOver(skipped,
            [&] { Txt_ID_DR->setText(DataGrid2->text(QStringLiteral("ID_DESCRIZIONE_RICAMBI"))); });
        ado::passOver(
            skipped, [&] { Txt_Qta->setText(DataGrid2->text(QStringLiteral("Quantita"))); });
        const ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Historian_Orders WHERE ID_Historian_Orders = ? AND "
                           "Data_Ricevuto = 'Non Ricevuto'"),
            {key});
        if (rs.eof()) {
            // Received already: the tick goes, and with it "CONFERMA".
            Check2->setChecked(false);
            Check2->setEnabled(false);
        } else {
            Check2->setEnabled(true);
        }
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly, QString());
        Check2->setEnabled(false);
    }
}

void Form19::Cmd_Confirm_Click()
{
    QString family;
    QString description;
    if (!ado::passOver(ado::err::Any, [&] {
            family = DataGrid2->text(QStringLiteral("Ricambi"));
            description = DataGrid2->text(QStringLiteral("Descrizione"));
        }))
        return;
    const QString goods
        = QStringLiteral("[") + family + QStringLiteral("] [") + description + QStringLiteral("]");
    if (ui::MsgBox(QStringLiteral("Confermi il ricevimento della seguente merce: ") + goods
                + QStringLiteral(" ? Cliccando si verrà aggiornato automaticamente anche il "
                                 "magazzino ricambi..."),
            ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("AGGIORNA MAGAZZINO PER ARRIVO MERCE: ") + goods)
        != ui::vbYes)
        return;

    const QDate today = ado::clock::today();
    const QString receiptDay
        = QStringLiteral("%1/%2/%3").arg(today.day()).arg(today.month()).arg(today.year());
    // The line's item when it has left the catalogue: family and description.
    std::optional<std::pair<QString, QString>> missingItem;
    try {
        const int key = database::toKey(Txt_ID_Historian_Orders->text());
        // The line is marked and its goods reach stock together. Only a line still awaiting
        // goods is marked, and only then is its stored quantity added: no line adds twice.
        ado::Transaction transaction;
        if (ado::Connection().execute(
                QStringLiteral("UPDATE Tbl_Historian_Orders SET Data_Ricevuto = ? WHERE "
                               "ID_Historian_Orders = ? AND Data_Ricevuto = 'Non Ricevuto'"),
                {receiptDay, key})
            == 1) {
            const ado::Recordset line = ado::Recordset::query(
                QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI, Quantita, Ricambi, Descrizione "
                               "FROM Tbl_Historian_Orders WHERE ID_Historian_Orders = ?"),
                {key});
            ado::Recordset item = ado::Recordset::query(
                QStringLiteral("SELECT * FROM Tbl_Descrizione_Ricambi WHERE "
                               "ID_DESCRIZIONE_RICAMBI = ?"),
                {line.field(0).value()});
            if (item.eof()) {
                missingItem = {line.field(2).text(), line.field(3).text()};
            } else {
                // A stock without a value counts as none.
                ado::Field stock = item.field(QStringLiteral("Giacenza"));
                stock = stock.value().toLongLong() + line.field(1).value().toLongLong();
                item.updateBatch();
            }
        }
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
    }
    if (missingItem)
        ui::MsgBox(QStringLiteral("Questo Ricambio non è presente nella Lista !! Inserisci in "
                                  "'Descrizione Ricambi' [")
                + missingItem->first + QStringLiteral(": ") + missingItem->second
                + QStringLiteral("] "),
            ui::vbExclamation, QStringLiteral("RICAMBIO MANCANTE"));

    LoadHistoryOrder();
    Check2->setChecked(false);
    Check2->setEnabled(false);
}

void Form19::Cmd_Print_Click()
{
    // The print has no message of its own: a failure shows nothing and no preview.
    step([&] { showOrderReport(Txt_Info_Print->text(), List2->text()); });
}

} // namespace purchasing
