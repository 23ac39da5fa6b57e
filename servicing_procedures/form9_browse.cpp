// The general-procedures window: row choices, pickers, searches, reloads and the header
// mirror.
#include "form9.h"
#include "form9_p.h"

#include <ado/error.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace servicing_procedures {

// The row's own keys set the boxes; the registration, read by its key, then names the
// pickers and sets the model once more, after the pickers' own look-ups. The procedure
// loaded before belongs to the list being replaced: it can no longer be changed or deleted.
void Form9::DataGrid2_RowColChange()
{
    goOn([this] { ClearProcedureFields(); });
    Txt_ID_PROCEDURA->clear();
    int registration = 0;
    int model = 0;
    goOn([&] {
        registration = database::toKey(DataGrid2->value(QStringLiteral("ID")));
        Txt_ID->setText(QString::number(registration));
    });
    goOn([&] {
        model = database::toKey(DataGrid2->value(QStringLiteral("ID_MODELLO")));
        ID_MOD->setText(QString::number(model));
        ID_MOD_OLD->setText(QString::number(model));
    });
    goOn([&] { ListProceduresOf(model); });

    ado::Recordset rs;
    goOn([&] {
        rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Proc_General_Macc WHERE ID= ?"), {registration});
    });
    if (!rs.isOpen() || rs.eof())
        return;
    goOn([&] { DataCombo2->setText(rs.field(QStringLiteral("Macchina")).text()); });
    goOn([&] { DataCombo3->setText(rs.field(QStringLiteral("Modello")).text()); });
    goOn([&] { ID_MOD->setText(rs.field(QStringLiteral("ID_MODELLO")).text()); });

    if (!Txt_Copy_Titolo->text().isEmpty() && !Txt_Copy_Procedura->text().isEmpty()
        && !ID_MOD->text().isEmpty() && !DataCombo3->text().isEmpty()
        && !DataCombo2->text().isEmpty())
        Cmd_Paste->setEnabled(true);
    // Counted from the first row of the whole list, so a reload finds the same row again.
    const int row = DataGrid2->recordset().isOpen() ? DataGrid2->recordset().currentIndex() : -1;
    Txt_Posizione->setText(row >= 0 ? QString::number(row) : QString());
}

void Form9::DataGrid2_Click()
{
    startChanging(Cmd_Edit, Cmd_Delete, Cmd_Add);
    Cmd_Copy->setEnabled(false);
    Cmd_Edit2->setEnabled(false);
}

// Choosing another procedure discards a copy not yet pasted.
void Form9::DataGrid1_RowColChange()
{
    goOn([this] { ClearProcedureFields(); });
    Cmd_Edit->setEnabled(true);
    ado::Recordset rs;
    goOn([&] {
        rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Proc_General WHERE ID_Procedura= ?"),
            {database::toKey(DataGrid1->value(QStringLiteral("ID_Procedura")))});
    });
    if (!rs.isOpen() || rs.eof())
        return;
    goOn([&] { Txt_Num_Procedura->setText(rs.field(QStringLiteral("Num")).text()); });
    goOn([&] { Txt_Titolo->setText(rs.field(QStringLiteral("Titolo")).text()); });
    goOn([&] { Txt_Procedura->setText(rs.field(QStringLiteral("Procedura")).text()); });
    goOn([&] { Txt_ID_PROCEDURA->setText(rs.field(QStringLiteral("ID_Procedura")).text()); });
    Txt_Copy_Titolo->clear();
    Txt_Copy_Procedura->setText(QString());
    Cmd_Copy->setEnabled(true);
}

void Form9::DataGrid1_Click()
{
    startChanging(Cmd_Edit2, Cmd_Delete2, Cmd_Add2);
    Cmd_Paste->setEnabled(false);
}

// A machine name of three characters or more narrows the model picker to that machine's
// models, matched whole.
void Form9::DataCombo2_Change()
{
    const QString machine = DataCombo2->text();
    if (machine.size() >= 3) {
        goOn([&] {
            Adodc3->setRecordSource(
                QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Macchina, "
                               "Tbl_Macchina.Modello From Tbl_Macchina WHERE "
                               "Tbl_Macchina.Macchina = ? GROUP BY Tbl_Macchina.ID_MODELLO, "
                               "Tbl_Macchina.Macchina, Tbl_Macchina.Modello ORDER BY "
                               "Tbl_Macchina.Modello;"),
                {machine});
            DataCombo3->setRowSource(Adodc3, QStringLiteral("Modello"));
            Adodc3->refresh();
        });
    }
    LookUpModel();
}

void Form9::DataCombo3_Change()
{
    LookUpModel();
}

// Two machines may each have a model of the same name: the model is the one the machine
// and model texts name together, whole and ignoring case. A pair that names no model
// leaves no model behind.
QString modelIdNamed(const QString &machine, const QString &model)
{
    QString id;
    goOn([&] {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO FROM Tbl_Macchina WHERE "
                           "Tbl_Macchina.Macchina = ? AND Tbl_Macchina.Modello = ? "
                           "ORDER BY Tbl_Macchina.ID_MODELLO;"),
            {machine, model});
        if (!rs.eof())
            id = QString::number(database::toKey(rs.field(QStringLiteral("ID_MODELLO")).value()));
    });
    return id;
}

void Form9::LookUpModel()
{
    ID_MOD->setText(modelIdNamed(DataCombo2->text(), DataCombo3->text()));
}

void Form9::Txt_Search_Macc_KeyUp()
{
    // Procedures of machines whose name starts with the text; registrations whose machine
    // name holds it.
    Search(kProcedures
            + QStringLiteral("WHERE Tbl_Macchina.Macchina Like ? || '%' "
                             "ORDER BY Tbl_Proc_General.Num;"),
        kRegisteredModels
            + QStringLiteral("WHERE Tbl_Proc_General_Macc.Macchina Like '%' || ? || '%' "
                             "Order by Macchina,Modello;"),
        Txt_Search_Macc->text());
}

void Form9::Txt_Search_Modello_KeyUp()
{
    // The reverse for models: procedures of models whose name holds the text, in no
    // particular order; registrations whose model name starts with it.
    Search(kProcedures + QStringLiteral("WHERE Tbl_Macchina.Modello Like '%' || ? || '%';"),
        kRegisteredModels
            + QStringLiteral("WHERE Tbl_Proc_General_Macc.Modello Like ? || '%' "
                             "Order by Macchina,Modello;"),
        Txt_Search_Modello->text());
}

// The whole typed text is one bound term: a quote is an ordinary character. Both lists
// show what matches, and the header (with the main window's line) counts the models found.
void Form9::Search(const QString &procedures, const QString &models, const QString &text)
{
    try {
        Adodc1->setRecordSource(procedures, {text});
        DataGrid1->setDataSource(Adodc1);
        Adodc1->refresh();
        Adodc5->setRecordSource(models, {text});
        DataGrid2->setDataSource(Adodc5);
        Adodc5->refresh();
        SetupProcedureGrid();
        SetupModelGrid();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description(), ui::vbOKOnly);
    }
}

void Form9::Txt_Search_Macc_Click()
{
    Txt_Search_Modello->clear();
}

void Form9::Txt_Search_Modello_Click()
{
    Txt_Search_Macc->clear();
}

// Both reloads place the window down to the bottom band, without the extra 300 twips of a
// window opened from the menu.
void Form9::Cmd_Aggiorna_Click()
{
    ui::Registry::unload(QString::fromLatin1(Name));
    goOn([] { app_shell::ShowInWorkArea(QString::fromLatin1(Name), false); });
}

void reshowUnfiltered(const QString &window)
{
    ui::Registry::unload(window);
    // The schedule window's choice no longer filters the lists. The window is being
    // discarded: from here on only the registry is used.
    for (const char *box : {"ID_MOD", "ID_VELK", "DataCombo4"})
        goOn([box] {
            ui::Registry::setControlText(
                QStringLiteral("Form7"), QString::fromLatin1(box), QString());
        });
    goOn([&window] { app_shell::ShowInWorkArea(window, false); });
}

void Form9::Cmd_Vis_All_Click()
{
    reshowUnfiltered(QString::fromLatin1(Name));
}

// The main window's workload line always shows the header, whoever wrote it.
void Form9::Label2_Change()
{
    ui::Registry::setControlText(
        QStringLiteral("frmMain"), QStringLiteral("Label1"), Label2->caption());
}

} // namespace servicing_procedures
