// The entry pickers of the interventions window: machine, model and unit number; part
// family, description with its suggestions, and cause. Each text looks up the key it
// names, exactly and ignoring case; a text that names nothing leaves its key empty.
#include "form14.h"

#include "form14_p.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <database/database.h>
#include <ui/procedures.h>

namespace parts_usage {

namespace {

// The first row's field as a key text, or empty when the statement finds nothing.
QString firstKey(const QString &sql, const QVariantList &params)
{
    const ado::Recordset rs = ado::Recordset::query(sql, params);
    if (rs.eof())
        return QString();
    return QString::number(database::toKey(rs.field(0).value()));
}

// A key box's text as a number; empty or not a number gives 0.
int keyOf(const QString &text)
{
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    return ok ? key : 0;
}

} // namespace

void Form14::connectPickers()
{
    connect(DataCombo3, &ui::DataCombo::Change, this, [this] { DataCombo3_Change(); });
    connect(DataCombo2, &ui::DataCombo::Change, this, [this] { DataCombo2_Change(); });
    connect(DataCombo4, &ui::DataCombo::Change, this, [this] { DataCombo4_Change(); });
    connect(DataCombo1, &ui::DataCombo::Change, this, [this] { DataCombo1_Change(); });
    connect(DataCombo5, &ui::DataCombo::Change, this, [this] { DataCombo5_Change(); });
    connect(DataCombo5, &ui::DataCombo::KeyUp, this, [this] { DataCombo5_KeyUp(); });
    connect(DataCombo7, &ui::DataCombo::Change, this, [this] { DataCombo7_Change(); });
    connect(List1, &ui::ListBox::Click, this, [this] { List1_Click(); });
    connect(Txt_ID_NUM, &ui::TextBox::Change, this, [this] { Txt_ID_NUM_Change(); });

    for (ui::DataCombo *combo :
        {DataCombo3, DataCombo2, DataCombo1, DataCombo5, DataCombo6, DataCombo7})
        ui::HighlightOnFocus(combo);
    for (ui::DataCombo *combo : {DataCombo3, DataCombo2, DataCombo1, DataCombo6})
        connect(combo, &ui::DataCombo::GotFocus, List1, &QWidget::hide);
    connect(DataCombo5, &ui::DataCombo::LostFocus, List1, &QWidget::hide);
    // The unit number only takes the colour: its text is not selected.
    connect(DataCombo4, &ui::DataCombo::GotFocus, this,
        [this] { ui::setBackColor(DataCombo4, ui::colors::FocusOrange); });
    connect(DataCombo4, &ui::DataCombo::LostFocus, this,
        [this] { ui::setBackColor(DataCombo4, ui::colors::White); });
    // A click on a suggestion leaves the focus in the description, whose leaving would
    // hide the list before the click reached it.
    List1->setFocusPolicy(Qt::NoFocus);
}

// A machine lists its models and stands for the first of them until a model is chosen. A
// name that no machine has leaves an empty model list and no model, without a message.
void Form14::DataCombo3_Change()
{
    DataCombo2->setText(QString());
    DataCombo4->setText(QString());
    Txt_ID_NUM->setText(QString());
    const QString machine = DataCombo3->text();
    if (machine.size() < 3)
        return;
    QString model;
    goOn([&] {
        Adodc2->setRecordSource(
            QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Macchina, "
                           "Tbl_Macchina.Modello From Tbl_Macchina WHERE Tbl_Macchina.Macchina = ? "
                           "GROUP BY Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Macchina, "
                           "Tbl_Macchina.Modello ORDER BY Tbl_Macchina.Modello;"),
            {machine});
        DataCombo2->setRowSource(Adodc2, QStringLiteral("Modello"));
        Adodc2->refresh();
        const ado::Recordset rs = Adodc2->recordset();
        if (rs.recordCount() > 0)
            model = QString::number(database::toKey(rs.valueAt(0, 0)));
    });
    ID_MODELLO->setText(model);
}

// Two machines may each have a model of the same name: with a machine shown, the model is
// the one both texts name together. A text that names no model leaves no model chosen.
void Form14::DataCombo2_Change()
{
    DataCombo4->setText(QString());
    Txt_ID_NUM->setText(QString());
    const QString modelName = DataCombo2->text();
    const QString machine = DataCombo3->text();
    QString model;
    goOn([&] {
        if (modelName.isEmpty())
            return;
        if (machine.isEmpty())
            model = firstKey(QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO From Tbl_Macchina "
                                            "Where Tbl_Macchina.Modello = ? "
                                            "ORDER BY Tbl_Macchina.ID_MODELLO;"),
                {modelName});
        else
            model = firstKey(QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO From Tbl_Macchina "
                                            "Where Tbl_Macchina.Macchina = ? AND "
                                            "Tbl_Macchina.Modello = ? "
                                            "ORDER BY Tbl_Macchina.ID_MODELLO;"),
                {machine, modelName});
    });
    ID_MODELLO->setText(model);
    if (model.isEmpty())
        return;
    // Unit numbers are text, listed as text: 10 before 2.
    goOn([&] {
        Adodc5->setRecordSource(
            QStringLiteral("SELECT Tbl_Numerazione.ID_NUM, Tbl_Numerazione.Numerazione From "
                           "Tbl_Numerazione WHERE (((Tbl_Numerazione.ID_MODELLO)=?))ORDER BY "
                           "Tbl_Numerazione.Numerazione;"),
            {model.toInt()});
        DataCombo4->setRowSource(Adodc5, QStringLiteral("Numerazione"));
        Adodc5->refresh();
    });
}

// A number that names no unit of the model leaves no unit chosen: an intervention must not
// be recorded on the unit chosen before.
void Form14::DataCombo4_Change()
{
    QString unit;
    goOn([&] {
        unit = firstKey(QStringLiteral("SELECT ID_NUM From Tbl_Numerazione WHERE ID_MODELLO=? "
                                       "AND  Numerazione= ?"),
            {keyOf(ID_MODELLO->text()), DataCombo4->text()});
    });
    Txt_ID_NUM->setText(unit);
}

// The family's items become the description's list; the description chosen stays.
void Form14::DataCombo1_Change()
{
    const QString family = DataCombo1->text();
    if (family.size() < 3)
        return;
    QString key;
    goOn([&] {
        key = firstKey(
            QStringLiteral("SELECT ID_RICAMBI From Tbl_Ricambi WHERE RICAMBI= ?;"), {family});
    });
    Txt_ID_Ricambi->setText(key);
    if (keyOf(key) == 0)
        return;
    goOn([&] {
        Adodc7->setRecordSource(QStringLiteral("SELECT * from Tbl_Descrizione_Ricambi WHERE "
                                               "ID_Ricambi=? ORDER BY Descrizione;"),
            {keyOf(key)});
        DataCombo5->setRowSource(Adodc7, QStringLiteral("Descrizione"));
        Adodc7->refresh();
    });
}

void Form14::DataCombo5_Change()
{
    Txt_ID_DESCRIZIONE_RIC->setText(QString());
    const QString typed = DataCombo5->text();
    suggestDescriptions(typed);
    if (typed.isEmpty())
        return;
    goOn([&] {
        if (const int key = itemNamed(typed))
            showStockItem(key, true);
    });
}

// The suggestions come from the whole catalogue: the first word starts the description,
// every further word stands anywhere in it. Each entry keeps its item's key.
void Form14::suggestDescriptions(const QString &typed)
{
    // Emptied before it is shown: shown while it still holds the whole catalogue, the list
    // would lay every entry out only to drop it.
    List1->clear();
    List1->show();
    const QStringList words = typed.split(QLatin1Char(' '));
    QString sql = QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI, Descrizione FROM "
                                 "Tbl_Descrizione_Ricambi WHERE Descrizione LIKE ?");
    QVariantList patterns = {words.first() + QLatin1Char('%')};
    for (qsizetype i = 1; i < words.size(); ++i) {
        sql += QStringLiteral(" AND Descrizione LIKE ?");
        patterns << QLatin1Char('%') + words.at(i) + QLatin1Char('%');
    }
    sql += QStringLiteral(" ORDER BY Descrizione");
    ado::Recordset rs;
    goOn([&] { rs = ado::Recordset::query(sql, patterns); });
    if (!rs.isOpen() || rs.eof()) {
        List1->hide();
        return;
    }
    List1->setUpdatesEnabled(false);
    for (int row = 0; row < rs.recordCount(); ++row)
        List1->addItem(ado::displayText(rs.valueAt(row, 1)), rs.valueAt(row, 0));
    List1->setUpdatesEnabled(true);
}

int Form14::itemNamed(const QString &description) const
{
    const ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI FROM Tbl_Descrizione_Ricambi WHERE "
                       "Descrizione = ? ORDER BY CASE WHEN ID_Ricambi = ? THEN 0 ELSE 1 END, "
                       "ID_DESCRIZIONE_RICAMBI LIMIT 1"),
        {description, keyOf(Txt_ID_Ricambi->text())});
    return rs.eof() ? 0 : database::toKey(rs.field(0).value());
}

bool Form14::showStockItem(int key, bool destinations)
{
    const ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT Giacenza, Scorta FROM Tbl_Descrizione_Ricambi WHERE "
                       "ID_DESCRIZIONE_RICAMBI = ?"),
        {key});
    if (rs.eof())
        return false;
    // A figure without a value shows 0: the stock boxes are never empty.
    const auto figure = [&](const char *field) {
        QString text;
        return fieldText(rs, field, text) ? text : QStringLiteral("0");
    };
    Txt_ID_DESCRIZIONE_RIC->setText(QString::number(key));
    Txt_Giac->setText(figure("Giacenza"));
    Txt_Scorta->setText(figure("Scorta"));
    if (!destinations)
        return true;
    goOn([&] {
        Adodc8->setRecordSource(
            QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI, Destinazione from Tbl_Ricerca WHERE "
                           "ID_DESCRIZIONE_RICAMBI = ? Group by Destinazione, "
                           "ID_DESCRIZIONE_RICAMBI ORDER BY Destinazione"),
            {key});
        DataCombo6->setRowSource(Adodc8, QStringLiteral("Destinazione"));
        Adodc8->refresh();
    });
    return true;
}

// Every key released repeats the exact look-up; the destinations stay as they are.
void Form14::DataCombo5_KeyUp()
{
    const QString typed = DataCombo5->text();
    if (typed.isEmpty())
        return;
    goOn([&] {
        const int key = itemNamed(typed);
        if (key == 0)
            Txt_ID_DESCRIZIONE_RIC->setText(QString());
        else
            showStockItem(key, false);
    });
}

// The entry chosen names its own item, whatever other item shares its description.
void Form14::List1_Click()
{
    const int row = List1->listIndex();
    if (row < 0)
        return;
    const QVariant key = List1->itemData(row);
    DataCombo5->setText(List1->list(row));
    if (key.isValid())
        goOn([&] { showStockItem(database::toKey(key), true); });
    List1->hide();
}

// A cause of one letter names none; a cause not in the table is a new one, which saving
// adds.
void Form14::DataCombo7_Change()
{
    Txt_ID_CAUSA->setText(QString());
    const QString cause = DataCombo7->text();
    if (cause.size() < 2)
        return;
    QString key;
    goOn([&] {
        key = firstKey(QStringLiteral("SELECT ID_CAUSA, Causa_Interv From Tbl_Causa_Intervento "
                                      "WHERE Causa_Interv= ?;"),
            {cause});
    });
    Txt_ID_CAUSA->setText(key);
}

void Form14::Txt_ID_NUM_Change()
{
    Cmd_History_GO->setEnabled(!Txt_ID_NUM->text().isEmpty());
}

} // namespace parts_usage
