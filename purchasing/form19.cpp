// The purchase order window: its controls, its load step, the line being entered and the
// current order.
#include "form19.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

namespace purchasing {

namespace {

// Most steps of this window go on past whatever fails, without a message.
template<typename Step>
void step(Step &&s)
{
    // step hands the callable to passOver with err::Any. An ado error therefore ends only that
    // step, and the caller goes on with its next line.
    ado::passOver(ado::err::Any, std::forward<Step>(s));
}

// A stored value into a box; a Null leaves the box as it was.
void assignUnlessNull(QWidget *box, const ado::Field &field)
{
    // Keeps the earlier value on a Null: a family's first item without a code leaves the code of
    // the previous item in the box.
    if (!field.isNull())
        ui::setTextOf(box, field.text());
}

// The hidden boxes are invisible, disabled and never take focus. They only hold keys and flags
// between the handlers, with an optional starting text.
ui::TextBox *hiddenBox(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *box = new ui::TextBox(parent, QString::fromLatin1(name), 0, 0, 600, 285, text);
    box->setVisible(false);
    box->setEnabled(false);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The labels are right-aligned and 255 twips high, so each caption ends next to the box it names.
ui::Label *fieldLabel(
    QWidget *parent, const char *name, const char *caption, double left, double top, double width)
{
    auto *label = new ui::Label(
        parent, QString::fromLatin1(name), QString::fromUtf8(caption), left, top, width, 255);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

Form19::Form19()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("ORDINI RICAMBI"));
    move(0, 0, 12000, 7800);
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);

    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));
    Adodc2 = new ui::DataControl(this, QStringLiteral("Adodc2"));
    Adodc3 = new ui::DataControl(this, QStringLiteral("Adodc3"));
    Adodc4 = new ui::DataControl(this, QStringLiteral("Adodc4"));

    // The frames only surround their groups: made first, so the controls stand above them.
    Frame5 = new ui::Frame(this, QStringLiteral("Frame5"),
        QStringLiteral("Visualizza Storico Ordini per..."), 960, 120, 3375, 975);
    Frame2 = new ui::Frame(this, QStringLiteral("Frame2"), QString(), 120, 1320, 2175, 5895);
    Frame3 = new ui::Frame(this, QStringLiteral("Frame3"), QString(), 2400, 1680, 2295, 855);
    Frame4 = new ui::Frame(this, QStringLiteral("Frame4"), QString(), 9480, 1680, 2295, 855);
    Frame1 = new ui::Frame(this, QStringLiteral("Frame1"), QString(), 2400, 2520, 9375, 4695);

    Image4 = new ui::PictureBox(this, QStringLiteral("Image4"), 4560, 120, 1215, 1095, true);

    Label9 = fieldLabel(this, "Label9", "Ricambio:", 6480, 150, 1155);
    DataCombo1 = new ui::DataCombo(this, QStringLiteral("DataCombo1"), 7680, 120, 3975, 315);
    Label2 = fieldLabel(this, "Label2", "Codice:", 6600, 495, 1035);
    Txt_Codice = new ui::TextBox(this, QStringLiteral("Txt_Codice"), 7680, 480, 2415, 285);
    Label1 = fieldLabel(this, "Label1", "Quantità:", 9840, 495, 1095);
    Txt_Quant = new ui::TextBox(this, QStringLiteral("Txt_Quant"), 11040, 480, 615, 285);
    // Together with the DigitsOnlyFilter below, this keeps the quantity to at most three digits, 0
    // to 999.
    Txt_Quant->setMaxLength(3);
    Label5 = fieldLabel(this, "Label5", "Descrizione:", 6600, 870, 1035);
    DataCombo2 = new ui::DataCombo(this, QStringLiteral("DataCombo2"), 7680, 840, 3975, 315);
    Label3 = fieldLabel(this, "Label3", "Fornitore:", 6480, 1230, 1155);
    DataCombo3 = new ui::DataCombo(this, QStringLiteral("DataCombo3"), 7680, 1200, 3975, 315);

    Check1 = new ui::CheckBox(
        this, QStringLiteral("Check1"), QStringLiteral("EVADI ORDINE"), 2640, 1800, 1695, 255);
    Cmd_Evadi = new ui::CommandButton(
        this, QStringLiteral("Cmd_Evadi"), QStringLiteral("PROCEDI"), 2760, 2040, 1575, 375);
    // The handling buttons start disabled; the check boxes' Click handlers switch them.
    Cmd_Evadi->setEnabled(false);
    Check2 = new ui::CheckBox(
        this, QStringLiteral("Check2"), QStringLiteral("MERCE ARRIVATA"), 9720, 1800, 1935, 255);
    Check2->setEnabled(false);
    Cmd_Confirm = new ui::CommandButton(
        this, QStringLiteral("Cmd_Confirm"), QStringLiteral("CONFERMA"), 9840, 2040, 1575, 375);
    Cmd_Confirm->setEnabled(false);

    Cmd_Add = new ui::CommandButton(
        this, QStringLiteral("Cmd_Add"), QStringLiteral("INSERISCI"), 4680, 2040, 1215, 495);
    Cmd_Vis_Ordine = new ui::CommandButton(this, QStringLiteral("Cmd_Vis_Ordine"),
        QStringLiteral("ORDINE IN CORSO"), 5880, 2040, 1215, 495);
    // LoadCurrentOrder enables it once the current order has been loaded.
    Cmd_Vis_Ordine->setEnabled(false);
    Cmd_Print = new ui::CommandButton(
        this, QStringLiteral("Cmd_Print"), QStringLiteral("STAMPA"), 7080, 2040, 1215, 495);
    Cmd_Delete = new ui::CommandButton(
        this, QStringLiteral("Cmd_Delete"), QStringLiteral("ELIMINA"), 8280, 2040, 1215, 495);

    Cmd_Merce_da_Ricevere = new ui::CommandButton(this, QStringLiteral("Cmd_Merce_da_Ricevere"),
        QStringLiteral("SOLO MERCE DA RICEVERE"), 1080, 480, 1575, 495);
    Cmd_Storico_Ordini = new ui::CommandButton(this, QStringLiteral("Cmd_Storico_Ordini"),
        QStringLiteral("STORICO ORDINI"), 2640, 480, 1575, 495);
    Cmd_Storico_Ordini->setEnabled(false);

    List2 = new ui::ListBox(this, QStringLiteral("List2"), 240, 1560, 1935, 5490);
    DataGrid2 = new ui::DataGrid(this, QStringLiteral("DataGrid2"), 2520, 2760, 9135, 4335);

    // Made last, so that it lies over the supplier combo when shown.
    List1 = new ui::ListBox(this, QStringLiteral("List1"), 7680, 1200, 3975, 2340);
    // Hidden until a family change fills it with descriptions.
    List1->setVisible(false);

    Txt_ID_Ricambi = hiddenBox(this, "Txt_ID_Ricambi");
    Txt_ID_DESCRIZIONE_RIC = hiddenBox(this, "Txt_ID_DESCRIZIONE_RIC");
    Txt_ID_Fornitore = hiddenBox(this, "Txt_ID_Fornitore");
    // Txt_Info_Print and Txt_Qta start at "0". LoadCurrentOrder resets the first and
    // ClearOrderEntry resets the second.
    Txt_Info_Print = hiddenBox(this, "Txt_Info_Print", QStringLiteral("0"));
    Txt_Vis_List = hiddenBox(this, "Txt_Vis_List", QStringLiteral("0"));
    Txt_ID_Historian_Orders = hiddenBox(this, "Txt_ID_Historian_Orders");
    Txt_ID_DR = hiddenBox(this, "Txt_ID_DR");
    Txt_Qta = hiddenBox(this, "Txt_Qta", QStringLiteral("0"));

    // Tab follows the entry fields, then the check box and the buttons, and ends on the suggestion
    // list.
    QWidget *tabOrder[] = {DataCombo1, Txt_Codice, Txt_Quant, DataCombo2, DataCombo3, Check1,
        Cmd_Evadi, Cmd_Add, Cmd_Vis_Ordine, Cmd_Print, List1};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    DataCombo1->setFocus();

    // The casts give the initializer list one element type for these mixed control types.
    for (QWidget *field : {static_cast<QWidget *>(DataCombo1), static_cast<QWidget *>(Txt_Codice),
             static_cast<QWidget *>(Txt_Quant), static_cast<QWidget *>(DataCombo2),
             static_cast<QWidget *>(DataCombo3)})
        ui::HighlightOnFocus(field);
    ui::DigitsOnlyFilter(Txt_Quant);
    // The description suggestions go when the family is entered again or another field is
    // left.
    connect(DataCombo1, &ui::DataCombo::GotFocus, this, [this] { List1->setVisible(false); });
    connect(Txt_Codice, &ui::TextBox::LostFocus, this, [this] { List1->setVisible(false); });
    connect(Txt_Quant, &ui::TextBox::LostFocus, this, [this] { List1->setVisible(false); });
    connect(DataCombo2, &ui::DataCombo::LostFocus, this, [this] { List1->setVisible(false); });
    connect(DataCombo3, &ui::DataCombo::LostFocus, this, [this] { List1->setVisible(false); });

    connect(DataCombo1, &ui::DataCombo::Change, this, &Form19::DataCombo1_Change);
    connect(DataCombo2, &ui::DataCombo::Change, this, &Form19::DataCombo2_Change);
    connect(DataCombo2, &ui::DataCombo::Click, this, &Form19::DataCombo2_Click);
    connect(DataCombo3, &ui::DataCombo::Change, this, &Form19::DataCombo3_Change);
    connect(List1, &ui::ListBox::Click, this, [this] { List1_Click(); });
    connect(Cmd_Add, &ui::CommandButton::clicked, this, &Form19::Cmd_Add_Click);
    connect(Cmd_Delete, &ui::CommandButton::clicked, this, &Form19::Cmd_Delete_Click);
    connect(Cmd_Vis_Ordine, &ui::CommandButton::clicked, this, &Form19::Cmd_Vis_Ordine_Click);
    connect(Cmd_Print, &ui::CommandButton::clicked, this, &Form19::Cmd_Print_Click);
    connect(Check1, &ui::CheckBox::Click, this, &Form19::Check1_Click);
    connect(Check2, &ui::CheckBox::Click, this, &Form19::Check2_Click);
    connect(Cmd_Evadi, &ui::CommandButton::clicked, this, &Form19::Cmd_Evadi_Click);
    connect(Cmd_Confirm, &ui::CommandButton::clicked, this, &Form19::Cmd_Confirm_Click);
    connect(
        Cmd_Storico_Ordini, &ui::CommandButton::clicked, this, &Form19::Cmd_Storico_Ordini_Click);
    connect(Cmd_Merce_da_Ricevere, &ui::CommandButton::clicked, this,
        &Form19::Cmd_Merce_da_Ricevere_Click);
    connect(List2, &ui::ListBox::Click, this, [this] { List2_Click(); });
    connect(DataGrid2, &ui::DataGrid::RowColChange, this, &Form19::DataGrid2_RowColChange);
}

void Form19::Form_Load()
{
    // Centred on the screen; the opener places it in the work area afterwards.
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
        height());
    // Each load is its own step: a failing family list does not stop the dates, the suppliers or
    // the current order from loading.
    step([&] {
        // GROUP BY lists each family once, however many items it has.
        Adodc1->setRecordSource(QStringLiteral("SELECT Tbl_Descrizione_Ricambi.Ricambi FROM "
                                               "Tbl_Descrizione_Ricambi GROUP BY "
                                               "Tbl_Descrizione_Ricambi.Ricambi"));
        DataCombo1->setRowSource(Adodc1, QStringLiteral("Ricambi"));
        Adodc1->refresh();
    });
    FillOrderDates();
    step([&] {
        // Each supplier name once, in alphabetical order.
        Adodc4->setRecordSource(QStringLiteral("SELECT Tbl_Fornitori.Fornitore FROM Tbl_Fornitori "
                                               "GROUP BY Tbl_Fornitori.Fornitore ORDER BY "
                                               "Fornitore"));
        DataCombo3->setRowSource(Adodc4, QStringLiteral("Fornitore"));
        Adodc4->refresh();
    });
    LoadCurrentOrder();
}

void Form19::LoadCurrentOrder()
{
    // A failed grid load does not stop the steps below; each of them can still fail on its own.
    step([&] {
        Adodc2->setRecordSource(QStringLiteral("SELECT * FROM Tbl_Order ORDER BY Ricambi"));
        DataGrid2->setDataSource(Adodc2);
        Adodc2->refresh();
    });
    step([&] {
        // The grid shows family, description, code, quantity and supplier.
        const double widths[] = {0, 0, 2500, 0, 2500, 1000, 500, 0, 2000};
        for (int i = 0; i < 9; ++i) {
            DataGrid2->setColumnWidth(i, widths[i]);
            DataGrid2->setColumnVisible(i, widths[i] > 0);
            DataGrid2->setColumnLocked(i, true);
        }
    });
    step([&] {
        // nullptr leaves column 7 with the caption it already has.
        const char *captions[] = {"ID", "ID_RICAMBI", "Ricambi", "ID_DESCRIZIONE_RICAMBI",
            "Descrizione", "Codice", "Q.ta", nullptr, "Fornitore"};
        for (int i = 0; i < 9; ++i)
            if (captions[i])
                DataGrid2->setColumnCaption(i, QString::fromLatin1(captions[i]));
    });
    step([&] {
        Frame1->setCaption(QStringLiteral("Conteggio Ricambi in Ordine: ")
            + QString::number(Adodc2->recordset().recordCount()));
    });
    // After every reload, EVADI ORDINE and ORDINE IN CORSO are enabled and the print flag is back
    // at "0".
    Check1->setEnabled(true);
    Cmd_Vis_Ordine->setEnabled(true);
    Txt_Info_Print->setText(QStringLiteral("0"));
    // ELIMINA is enabled only while the order has lines. If the count cannot be read, the button
    // stays as it was.
    step([&] { Cmd_Delete->setEnabled(Adodc2->recordset().recordCount() > 0); });
}

void Form19::ClearOrderEntry()
{
    DataCombo1->setText(QString());
    Txt_ID_Ricambi->clear();
    DataCombo2->setText(QString());
    Txt_ID_DESCRIZIONE_RIC->clear();
    Txt_Quant->clear();
    Txt_Codice->clear();
    List1->clear();
    Txt_Qta->setText(QStringLiteral("0"));
    Txt_ID_DR->clear();
    // Unticking runs each box's Click, which disables its button.
    Check2->setChecked(false);
    Check1->setChecked(false);
    Check2->setEnabled(false);
    Check1->setEnabled(false);
}

// The item key the entry holds; one that names no item when the box holds none.
int Form19::heldItem() const
{
    // " 42 " gives 42, while an empty box or "x" gives 0.
    bool ok = false;
    const int key = Txt_ID_DESCRIZIONE_RIC->text().trimmed().toInt(&ok);
    return ok ? key : 0;
}

void Form19::setItem(const QVariant &key, const QString &code)
{
    Txt_ID_DESCRIZIONE_RIC->setText(ado::displayText(key));
    Txt_Codice->setText(code);
}

void Form19::DataCombo1_Change()
{
    const QString family = DataCombo1->text();
    // Shorter than three characters does nothing, so the lookup starts with the third character
    // typed.
    if (family.size() < 3)
        return;

    // The family's first item gives both keys, the description and the code, unless the
    // item held already is one of that family: the opener hands over the very item chosen,
    // and descriptions repeat within a family.
    step([&] {
        // The CASE puts the held item first when it belongs to the family; otherwise the lowest
        // key comes first. For items 5, 9 and 12 with 9 held, 9 is used; with 40 held, 5 is used.
        const ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Descrizione_Ricambi WHERE Ricambi = ? "
                           "ORDER BY CASE WHEN ID_DESCRIZIONE_RICAMBI = ? THEN 0 ELSE 1 END, "
                           "ID_DESCRIZIONE_RICAMBI"),
            {family, heldItem()});
        // An unknown family leaves every box as it was. The list below is then built from the
        // family key already held.
        if (rs.eof())
            return;
        assignUnlessNull(Txt_ID_Ricambi, rs.field(QStringLiteral("ID_Ricambi")));
        assignUnlessNull(
            Txt_ID_DESCRIZIONE_RIC, rs.field(QStringLiteral("ID_DESCRIZIONE_RICAMBI")));
        assignUnlessNull(DataCombo2, rs.field(QStringLiteral("Descrizione")));
        assignUnlessNull(Txt_Codice, rs.field(QStringLiteral("Codice")));
    });

    // The descriptions of the family now held, each keeping its item's key.
    List1->setVisible(true);
    List1->clear();
    step([&] {
        // This key was just set by the step above, so the list belongs to the family of the item
        // now held.
        const int familyKey = database::toKey(Txt_ID_Ricambi->text());
        const QString sql = QStringLiteral("SELECT * FROM Tbl_Descrizione_Ricambi WHERE "
                                           "ID_Ricambi = ? ORDER BY Descrizione");
        ado::Recordset rs = ado::Recordset::query(sql, {familyKey});
        if (rs.eof()) {
            List1->clear();
            List1->setVisible(false);
            return;
        }
        for (; !rs.eof(); rs.moveNext())
            List1->addItem(rs.field(QStringLiteral("Descrizione")).text(),
                rs.field(QStringLiteral("ID_DESCRIZIONE_RICAMBI")).value());
        // Adodc3 runs the same query in the same order, so DataCombo2's row i is row i of Adodc3,
        // as DataCombo2_Click relies on.
        Adodc3->setRecordSource(sql, {familyKey});
        DataCombo2->setRowSource(Adodc3, QStringLiteral("Descrizione"));
        Adodc3->refresh();
    });
    // This also hides a list left empty by a failed step above.
    if (List1->listCount() == 0)
        List1->setVisible(false);
}

void Form19::DataCombo2_Change()
{
    const QString description = DataCombo2->text();
    // Emptying the description keeps the item key already held.
    if (description.isEmpty())
        return;
    // A typed description is looked for in the chosen family first: descriptions repeat
    // across families. Failing that, any family's item of that description will do. The
    // item held already stays when it is one of the chosen family with exactly that
    // description: of two such twins, it is the one chosen.
    step([&] {
        const QString sql = QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI, Codice FROM "
                                           "Tbl_Descrizione_Ricambi WHERE Descrizione = ? ");
        const QString byKey = QStringLiteral("ORDER BY ID_DESCRIZIONE_RICAMBI");
        ado::Recordset rs;
        // A failure in the family query, for example a family key that is not a number, leaves rs
        // unopened. The any-family query below then runs instead of the step ending.
        ado::passOver(ado::err::Any, [&] {
            // COLLATE BINARY lets the held item win only when its stored description matches the
            // typed text byte for byte; other matches follow in key order.
            rs = ado::Recordset::query(sql
                    + QStringLiteral("AND ID_Ricambi = ? ORDER BY CASE WHEN "
                                     "ID_DESCRIZIONE_RICAMBI = ? AND Descrizione = ? COLLATE "
                                     "BINARY THEN 0 ELSE 1 END, ID_DESCRIZIONE_RICAMBI"),
                {description, database::toKey(Txt_ID_Ricambi->text()), heldItem(), description});
        });
        // The fallback lookup ignores the family and takes the lowest key with that description.
        if (!rs.isOpen() || rs.eof())
            rs = ado::Recordset::query(sql + byKey, {description});
        // No item has that description: the item key is cleared, so Cmd_Add_Click refuses the
        // line, while the code box keeps its old value.
        if (rs.eof()) {
            Txt_ID_DESCRIZIONE_RIC->clear();
            return;
        }
        // Field 0 is the key and field 1 the code, in the order of the SELECT.
        setItem(rs.field(0).value(), rs.field(1).text());
    });
}

void Form19::DataCombo2_Click()
{
    // An entry chosen from the list is that entry's own item, whatever its text.
    step([&] {
        // The combo's index is used as a row of Adodc3. An index that is negative, past the end,
        // or on a closed recordset is ignored.
        const int index = DataCombo2->currentIndex();
        const ado::Recordset rs = Adodc3->recordset();
        if (index < 0 || !rs.isOpen() || index >= rs.recordCount())
            return;
        setItem(rs.valueAt(index, rs.fieldIndex(QStringLiteral("ID_DESCRIZIONE_RICAMBI"))),
            ado::displayText(rs.valueAt(index, rs.fieldIndex(QStringLiteral("Codice")))));
    });
}

void Form19::List1_Click()
{
    const int index = List1->listIndex();
    if (index < 0)
        return;
    // The key is read before the text is set. Because the second step runs after the first, the
    // clicked entry's key wins over whatever the text change chose.
    const QVariant key = List1->itemData(index);
    step([&] { DataCombo2->setText(List1->list(index)); });
    step([&] {
        const ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Codice FROM Tbl_Descrizione_Ricambi WHERE "
                           "ID_DESCRIZIONE_RICAMBI = ?"),
            {key});
        // An item that is no longer in the table leaves no item key, so the line cannot be added.
        if (rs.eof())
            Txt_ID_DESCRIZIONE_RIC->clear();
        else
            setItem(key, rs.field(0).text());
    });
}

void Form19::DataCombo3_Change()
{
    // The key always belongs to the name shown: a name that names no supplier leaves none.
    Txt_ID_Fornitore->clear();
    const QString supplier = DataCombo3->text();
    if (supplier.isEmpty())
        return;
    step([&] {
        const ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT ID_FORNITORE FROM Tbl_Fornitori WHERE Fornitore = ? "
                           "ORDER BY ID_FORNITORE"),
            {supplier});
        if (!rs.eof())
            Txt_ID_Fornitore->setText(rs.field(0).text());
    });
}

void Form19::Cmd_Add_Click()
{
    // The ticks are cleared before the checks, so even a refused line leaves both boxes unticked
    // and disabled.
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check1->setEnabled(false);
    Check2->setEnabled(false);

    // The supplier is not required; a line can be saved without a supplier key.
    if (Txt_ID_DESCRIZIONE_RIC->text().isEmpty() || Txt_Quant->text().isEmpty()
        || Txt_ID_Ricambi->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Seleziona la Descrizione Ricambi dalla Lista, se dovesse "
                                  "mancare devi prima aggiungerlo nella Scheda 'Descrizione "
                                  "Ricambi'"),
            ui::vbInformation, QStringLiteral("MANCANZA DATI"));
        return;
    }

    // An item whose goods are still awaited is ordered again only when the user wants it.
    bool addIt = true;
    step([&] {
        // Only the oldest pending order's date and quantity are shown, because the rows are
        // ordered by key.
        const ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Historian_Orders WHERE ID_DESCRIZIONE_RICAMBI = ? "
                           "AND Data_Ricevuto = 'Non Ricevuto' ORDER BY ID_Historian_Orders"),
            {database::toKey(Txt_ID_DESCRIZIONE_RIC->text())});
        // No pending order, or a failed query, leaves addIt true, so the line is added.
        if (rs.eof())
            return;
        const QString item = DataCombo1->text() + QLatin1Char(':') + DataCombo2->text();
        addIt = ui::MsgBox(QStringLiteral("Attenzione!! In Data:")
                        + rs.field(QStringLiteral("DATA")).text()
                        + QStringLiteral(" Sono stati ordinati ")
                        + rs.field(QStringLiteral("Quantita")).text()
                        + QStringLiteral(" pezzi di questo Ricambio ") + item
                        + QStringLiteral(" Vuoi ugualmente inserirlo in un altro Ordine?"),
                    ui::vbYesNo + ui::vbExclamation, item + QStringLiteral(" GIA IN ORDINE"))
            == ui::vbYes;
    });
    if (!addIt)
        return;

    try {
        // "WHERE 0" opens an empty recordset of the order table, only to add the new line to.
        ado::Recordset rs
            = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Order WHERE 0"));
        rs.addNew();
        // A value the field refuses leaves it without one; the line is saved all the same.
        const std::pair<const char *, QString> values[] = {
            {"ID_RICAMBI", Txt_ID_Ricambi->text()},
            {"Ricambi", DataCombo1->text()},
            {"ID_DESCRIZIONE_RICAMBI", Txt_ID_DESCRIZIONE_RIC->text()},
            {"Descrizione", DataCombo2->text()},
            {"Codice", Txt_Codice->text()},
            {"Quantita", Txt_Quant->text()},
            {"ID_FORNITORE", Txt_ID_Fornitore->text()},
            {"Fornitore", DataCombo3->text()},
        };
        for (const auto &[field, value] : values)
            step([&] { rs.field(QString::fromLatin1(field)) = value; });
        // The write itself is not inside a step: a failure shows its message and the order is not
        // reloaded.
        rs.updateBatch();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
        return;
    }
    // Only a saved line reloads the grid, the count and the delete button.
    LoadCurrentOrder();
}

void Form19::Cmd_Delete_Click()
{
    // Only a line the user has chosen is deleted.
    QVariant id;
    // Without a chosen row, id stays Null. Having no current row is passed over and also leaves id
    // Null.
    if (DataGrid2->rowChosen())
        ado::passOver(
            {ado::err::GridNoCurrentRow}, [&] { id = DataGrid2->value(QStringLiteral("ID")); });
    if (id.isNull()) {
        ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
            QStringLiteral("MANCANZA DATI"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Vuoi Veramente eliminare Questo Articolo dall'Ordine?"),
            ui::vbYesNo + ui::vbQuestion, QStringLiteral("Eliminazione Articolo"))
        != ui::vbYes)
        return;
    try {
        // The line is deleted by the key from the grid's hidden ID column.
        ado::Connection().execute(
            QStringLiteral("DELETE FROM Tbl_Order WHERE ID  = ?"), {database::toKey(id)});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
        return;
    }
    // Shown again without the 300 twips the work area adds below the band.
    app_shell::ReloadInWorkArea(QString::fromLatin1(Name), false);
}

void Form19::Cmd_Vis_Ordine_Click()
{
    // The entry is cleared first. ClearOrderEntry disables EVADI ORDINE, and LoadCurrentOrder and
    // the line after it enable it again.
    ClearOrderEntry();
    LoadCurrentOrder();
    Check1->setEnabled(true);
    Cmd_Add->setEnabled(true);
}

} // namespace purchasing
