// The entry fields of the schedule window: the machine, model, unit, type and staff
// pickers with their look-ups, the last-done date with its day buttons, and the clearing
// of the fields.
#include "form7.h"

#include "form7_p.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/datehelp.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace servicing_schedule {

namespace {

// The first row's field as a key text, or empty when the statement finds nothing.
QString firstKey(const QString &sql, const QVariantList &params, const char *field)
{
    ado::Recordset rs = ado::Recordset::query(sql, params);
    if (rs.eof())
        return QString();
    return QString::number(database::toKey(rs.field(QString::fromLatin1(field)).value()));
}

} // namespace

// A machine lists its models that have procedures and stands for the first of them until
// a model is chosen. A name that no machine with procedures has leaves no model chosen,
// without a message.
void Form7::DataCombo3_Change()
{
    DataCombo1->setText(QString());
    DataCombo2->setText(QString());
    DataCombo4->setText(QString());
    const QString machine = DataCombo3->text();
    if (machine.isEmpty())
        return;
    QString model;
    goOn([&] {
        Adodc2->setRecordSource(
            QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Macchina, "
                           "Tbl_Macchina.Modello FROM Tbl_ProcedureM INNER JOIN Tbl_Macchina ON "
                           "Tbl_ProcedureM.ID_MODELLO = Tbl_Macchina.ID_MODELLO "
                           "WHERE Tbl_Macchina.Macchina = ? GROUP BY Tbl_Macchina.ID_MODELLO, "
                           "Tbl_Macchina.Macchina, Tbl_Macchina.Modello "
                           "ORDER BY Tbl_Macchina.Modello;"),
            {machine});
        DataCombo2->setRowSource(Adodc2, QStringLiteral("Modello"));
        Adodc2->refresh();
        ado::Recordset rs = Adodc2->recordset();
        if (rs.recordCount() > 0)
            model = QString::number(database::toKey(rs.valueAt(0, rs.fieldIndex("ID_MODELLO"))));
    });
    ID_MOD->setText(model);
    if (!model.isEmpty())
        listModelTypes(model.toInt());
}

// Two machines may each have a model of the same name: with a machine shown, the model is
// the one the two texts name together. A text that names no model leaves no model chosen.
void Form7::DataCombo2_Change()
{
    DataCombo1->setText(QString());
    DataCombo4->setText(QString());
    const QString modelName = DataCombo2->text();
    if (modelName.isEmpty())
        return;
    QString model;
    goOn([&] {
        if (DataCombo3->text().isEmpty())
            model = firstKey(QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO From Tbl_Macchina "
                                            "Where Tbl_Macchina.Modello = ? "
                                            "ORDER BY Tbl_Macchina.ID_MODELLO;"),
                {modelName}, "ID_MODELLO");
        else
            model = firstKey(QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO From Tbl_Macchina "
                                            "Where Tbl_Macchina.Macchina = ? AND "
                                            "Tbl_Macchina.Modello = ? "
                                            "ORDER BY Tbl_Macchina.ID_MODELLO;"),
                {DataCombo3->text(), modelName}, "ID_MODELLO");
    });
    ID_MOD->setText(model);
    if (model.isEmpty())
        return;
    const int m = model.toInt();

    bool numbered = true;
    goOn([&] {
        numbered = !ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Numerazione.ID_NUM, Tbl_Numerazione.Numerazione, "
                           "Tbl_Numerazione.ID_MODELLO From Tbl_Numerazione "
                           "WHERE Tbl_Numerazione.ID_MODELLO = ?;"),
            {m})
                        .eof();
    });
    if (!numbered) {
        const ui::MsgBoxResult answer = ui::MsgBox(
            QStringLiteral("Macchina sprovvista di Numerazione, per procedere all'inserimento "
                           "Manutenzioni devi prima assegnare la numerazione a questa macchina, "
                           "Vuoi Procedere?"),
            ui::vbYesNo + ui::vbExclamation, QStringLiteral("NUMERAZIONE MACCHINA MANCANTE"));
        // A timer may have unloaded the window while the question waited.
        if (isUnloaded())
            return;
        if (answer == ui::vbYes) {
            const QString form10 = QStringLiteral("Form10");
            goOn([&] { app_shell::ShowInWorkArea(form10); });
            goOn(
                [&] { ui::Registry::setControlText(form10, QStringLiteral("ID_MODELLO"), model); });
            ui::Registry::unload(QString::fromLatin1(Name));
            // The window is given up: nothing of it is touched from here on.
            return;
        }
        DataCombo2->setText(QString());
    }

    goOn([&] {
        Adodc4->setRecordSource(
            QStringLiteral("SELECT Tbl_Numerazione.Numerazione From Tbl_Numerazione WHERE "
                           "Tbl_Numerazione.ID_MODELLO = ? GROUP BY Tbl_Numerazione.Numerazione, "
                           "Tbl_Numerazione.ID_MODELLO;"),
            {m});
        DataCombo1->setRowSource(Adodc4, QStringLiteral("Numerazione"));
        Adodc4->refresh();
    });
    listModelTypes(m);
}

void Form7::listModelTypes(int model)
{
    goOn([&] {
        Adodc5->setRecordSource(
            QStringLiteral("SELECT Tbl_Assegna_M.Manutenzione_Tipo From Tbl_Assegna_M Where "
                           "Tbl_Assegna_M.ID_MODELLO = ? ORDER BY Tbl_Assegna_M.ID_VELK_TIPO;"),
            {model});
        DataCombo4->setRowSource(Adodc5, QStringLiteral("Manutenzione_Tipo"));
        Adodc5->refresh();
    });
}

// The unit is the one of the model chosen with that number; any other text leaves none.
void Form7::DataCombo1_Change()
{
    QString unit;
    goOn([&] {
        if (ID_MOD->text().isEmpty() || DataCombo1->text().isEmpty())
            return;
        unit = firstKey(QStringLiteral("SELECT * From Tbl_Numerazione WHERE "
                                       "Tbl_Numerazione.ID_MODELLO = ? And Numerazione = ?"),
            {database::toKey(ID_MOD->text()), DataCombo1->text()}, "ID_NUM");
    });
    ID_NUM->setText(unit);
}

// A name of no type leaves neither a type nor its interval.
void Form7::DataCombo4_Change()
{
    QString type;
    QString weeks;
    goOn([&] {
        if (DataCombo4->text().isEmpty())
            return;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * From Tbl_Velk_Tipo WHERE Tbl_Velk_Tipo.Velk_Tipo = ?;"),
            {DataCombo4->text()});
        if (rs.eof())
            return;
        type = QString::number(database::toKey(rs.field(QStringLiteral("ID_VELK_TIPO")).value()));
        weeks = rs.field(QStringLiteral("Frequenza_Sett")).text();
    });
    ID_VELK->setText(type);
    txtFrequenza->setText(weeks);
    lookUpMinutes();
}

void Form7::ID_VELK_Change()
{
    lookUpMinutes();
}

// The minutes of the model's assignment of the type; without one the box keeps its value.
void Form7::lookUpMinutes()
{
    goOn([&] {
        if (ID_MOD->text().isEmpty() || ID_VELK->text().isEmpty())
            return;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Assegna_M.Tempo_Minuti From Tbl_Assegna_M WHERE "
                           "Tbl_Assegna_M.ID_MODELLO = ? AND Tbl_Assegna_M.ID_VELK_TIPO = ? "
                           "GROUP BY Tbl_Assegna_M.ID_MODELLO, Tbl_Assegna_M.ID_VELK_TIPO, "
                           "Tbl_Assegna_M.Tempo_Minuti;"),
            {database::toKey(ID_MOD->text()), database::toKey(ID_VELK->text())});
        if (!rs.eof())
            Txt_Tot_Minuti->setText(rs.field(QStringLiteral("Tempo_Minuti")).text());
    });
}

// An emptied name, or a name of no staff member, leaves no one chosen, without a message:
// the member of the row chosen before is never credited with work done under no name.
void Form7::DataCombo5_Change()
{
    const QString name = DataCombo5->text();
    QString member;
    QString title;
    if (!name.isEmpty())
        goOn([&] {
            ado::Recordset rs = ado::Recordset::query(
                QStringLiteral(
                    "SELECT * from Tbl_Operatore  Where Operatore = ? ORDER BY Operatore;"),
                {name});
            if (rs.eof())
                return;
            member = QString::number(
                database::toKey(rs.field(QStringLiteral("ID_OPERATORE")).value()));
            title = rs.field(QStringLiteral("Qualifica")).text();
        });
    ID_OPERATORE->setText(member);
    Txt_Qualifica->setText(title);
}

void Form7::ID_NUM_Change()
{
    Cmd_Add_Note->setEnabled(!ID_NUM->text().isEmpty());
}

void Form7::DTPicker1_Change()
{
    MaskEdBox1->setText(ado::dateText(DTPicker1->value()));
}

void Form7::Command1_Click()
{
    moveLastDone(-1, MaskEdBox1);
}

void Form7::Command2_Click()
{
    moveLastDone(1, DTPicker1);
}

// A text that is no date ("31/02/2016") moves neither date field, without a message.
void Form7::moveLastDone(int days, QWidget *focusOnEmpty)
{
    if (MaskEdBox1->text() == ui::MaskEdBox::Empty) {
        ui::MsgBox(
            QStringLiteral("Inserisci la Data!!"), ui::vbCritical, QStringLiteral("MANCANZA DATI"));
        if (!isUnloaded())
            focusOnEmpty->setFocus();
        return;
    }
    const QDate date = QDate::fromString(MaskEdBox1->text(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return;
    const QDate moved = date.addDays(days);
    MaskEdBox1->setText(ado::dateText(moved));
    DTPicker1->setValue(moved);
}

void Form7::Cmd_Info_Click()
{
    app_shell::ShowInfoFile();
}

void Form7::ClearScheduleFields()
{
    for (ui::TextBox *box : {txtID, ID_MOD, ID_NUM, ID_VELK})
        box->setText(QString());
    for (ui::DataCombo *combo : {DataCombo4, DataCombo3, DataCombo2, DataCombo1})
        combo->setText(QString());
    MaskEdBox1->setText(ui::MaskEdBox::Empty);
    MaskEdBox2->setText(ui::MaskEdBox::Empty);
    const QDate today = ado::clock::today();
    DTPicker1->setValue(today);
    DTPicker2->setValue(today.addDays(15));
    DataCombo5->setText(QString());
    for (ui::TextBox *box : {ID_OPERATORE, Txt_Qualifica, Txt_Tot_Minuti, Txt_Db, Txt_Week, TXT})
        box->setText(QString());
    DTPicker3->hide();
    DataGrid2->hide();
    Frame2->hide();
    Label16->setCaption(QString());
}

} // namespace servicing_schedule
