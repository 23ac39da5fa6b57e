/*
 * Builds the supplier window and loads its list. The constructor lays out eleven labelled boxes
 * over a frame, six buttons, a count label and a grid bound to Adodc1, then connects the handlers.
 * Form_Load fills the grid with every supplier. Each row change rereads that supplier by key into
 * the boxes through kBoxFields, stores the key in the two hidden boxes, enables MODIFICA and
 * switches the print caption to one supplier. Cmd_Add_Click puts Cmd_Edit into the SALVA mode that
 * form17_save.cpp inserts in, and Command1 reloads the whole window.
 */
#include "form17.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

namespace purchasing {

namespace {

// Cmd_Print_Click picks the one-supplier or the all-suppliers report by comparing the button's
// caption with these texts. The row change sets the first and Form_Load sets the second.
const QString kPrintOne = QStringLiteral("Stampa Questo Fornitore");
const QString kPrintAll = QStringLiteral("Stampa Tutti Fornitori");

// A box and the field it shows, in the order the row load fills them.
struct BoxField
{
    // A pointer to member, so one static table serves any Form17 instance: this->*box reaches that
    // window's own box.
    ui::TextBox *Form17::*box;
    const char *field;
};

// Each field is a Tbl_Fornitori column name, some with a slash in it. Both ClearSupplierFields and
// the row load walk this one list, so a box added here is both cleared and filled.
const BoxField kBoxFields[] = {
    {&Form17::txtFornitore, "Fornitore"},
    {&Form17::txtNome_Soceta, "Nome_Soceta"},
    {&Form17::txtIVA_COD, "Part_IVA/Cod_Fisc"},
    {&Form17::txtCitta, "Citta/Paese"},
    {&Form17::txtVia, "Via"},
    {&Form17::txtCAP, "CAP"},
    {&Form17::txtProv, "Provincia"},
    {&Form17::txtTel, "Tel"},
    {&Form17::txtFax, "Fax"},
    {&Form17::txtEmail, "Email"},
    {&Form17::txtUrl, "Url"},
};

} // namespace

Form17::Form17()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("STAMPA DISTINTE"));
    move(0, 0, 11235, 7230);
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);

    // Made before the grid, because LoadSupplierGrid binds the grid to it.
    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));

    Frame1 = new ui::Frame(
        this, QStringLiteral("Frame1"), QStringLiteral("FORNITORI"), 840, 360, 9495, 2895);

    // Each box with its label ending just before it; a box accepts what its field holds. The
    // frame holds the labels; the boxes lie on the window over it.
    struct BoxDesign
    {
        ui::TextBox *Form17::*box;
        const char *name;
        const char *label;
        double left, top, width, labelLeft;
        int maxLength;
        bool buttonFace;
    };
    // Each row gives, in twips, the box's left, top and width and where its label starts, then the
    // box's maximum length and whether its resting colour is the button face rather than white.
    const BoxDesign boxes[] = {
        {&Form17::txtFornitore, "txtFornitore", "Fornitore:", 2400, 600, 7575, 960, 50, false},
        {&Form17::txtNome_Soceta, "txtNome_Soceta", "Nome_Società:", 2400, 960, 3015, 960, 50,
            true},
        {&Form17::txtIVA_COD, "txtIVA_COD", "Part_IVA/Cod_Fisc:", 7200, 960, 2775, 5490, 50, false},
        {&Form17::txtCitta, "txtCitta", "Citta/Paese:", 2400, 1320, 3375, 960, 50, true},
        {&Form17::txtVia, "txtVia", "Via:", 6240, 1320, 3735, 5850, 50, true},
        {&Form17::txtCAP, "txtCAP", "CAP:", 2400, 1680, 1095, 960, 5, true},
        {&Form17::txtProv, "txtProv", "Provincia:", 4560, 1680, 660, 3570, 5, true},
        {&Form17::txtTel, "txtTel", "Tel:", 5640, 1680, 1935, 5280, 20, false},
        {&Form17::txtFax, "txtFax", "Fax:", 8040, 1680, 1935, 7650, 20, false},
        {&Form17::txtEmail, "txtEmail", "Email:", 2400, 2040, 3375, 960, 50, false},
        {&Form17::txtUrl, "txtUrl", "Url:", 6240, 2040, 3735, 5850, 50, false},
    };
    // The labels are children of the frame, so their window positions are shifted by the frame's
    // own left and top.
    const ui::TwipRect frame = ui::geometry(Frame1);
    int index = 0;
    for (const BoxDesign &d : boxes) {
        // The label spans from labelLeft to 60 twips short of the box. For txtFornitore that is
        // 2400 - 60 - 960 = 1380 wide, placed at 960 - 840 = 120 and 600 + 30 - 360 = 270 inside
        // the frame.
        const double labelWidth = d.left - 60 - d.labelLeft;
        auto *label
            = new ui::Label(Frame1, QStringLiteral("lblFieldLabel"), QString::fromUtf8(d.label),
                d.labelLeft - frame.left, d.top + 30 - frame.top, labelWidth, 255);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // index follows the order of the boxes array, so lblFieldLabel[i] labels the i-th box of
        // that array.
        lblFieldLabel[index++] = label;
        auto *box = new ui::TextBox(this, QString::fromLatin1(d.name), d.left, d.top, d.width, 285);
        box->setMaxLength(d.maxLength);
        this->*d.box = box;
        // The same colour is both set now and handed to HighlightOnFocus as the box's resting
        // colour.
        const QColor rest = d.buttonFace ? ui::colors::ButtonFace : ui::colors::White;
        ui::setBackColor(box, rest);
        ui::HighlightOnFocus(box, false, rest);
    }

    Cmd_Edit = new ui::CommandButton(
        this, QStringLiteral("Cmd_Edit"), QStringLiteral("MODIFICA"), 960, 2580, 1455, 495);
    // MODIFICA starts disabled. A row change that finds its supplier, or Cmd_Add_Click, enables
    // it.
    Cmd_Edit->setEnabled(false);
    Cmd_Add = new ui::CommandButton(
        this, QStringLiteral("Cmd_Add"), QStringLiteral("INSERISCI"), 2400, 2580, 1455, 495);
    Cmd_Delete = new ui::CommandButton(
        this, QStringLiteral("Cmd_Delete"), QStringLiteral("ELIMINA"), 3840, 2580, 1455, 495);
    Command1 = new ui::CommandButton(
        this, QStringLiteral("Command1"), QStringLiteral("RESET"), 5280, 2580, 1575, 495);
    Cmd_Save = new ui::CommandButton(this, QStringLiteral("Cmd_Save"),
        QStringLiteral("Salva in Txt Questo Cliente"), 6840, 2580, 1695, 495);
    Cmd_Print = new ui::CommandButton(this, QStringLiteral("Cmd_Print"),
        QStringLiteral("Stampa Questo Cliente"), 8520, 2580, 1695, 495);

    Label1
        = new ui::Label(this, QStringLiteral("Label1"), QStringLiteral("0"), 840, 3240, 3735, 255);
    DataGrid1 = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 840, 3480, 9495, 3135);

    // The hidden key boxes are invisible and disabled; they only carry keys between the handlers.
    txtID_FORNITORE = new ui::TextBox(this, QStringLiteral("txtID_FORNITORE"), 0, 0, 600, 285);
    txtID_FORNITORE->setVisible(false);
    txtID_FORNITORE->setEnabled(false);
    Txt_Posizione = new ui::TextBox(this, QStringLiteral("Txt_Posizione"), 0, 0, 600, 285);
    Txt_Posizione->setVisible(false);
    Image6 = new ui::PictureBox(this, QStringLiteral("Image6"), 120, 360, 600, 600, true);

    QWidget *tabOrder[]
        = {txtFornitore, txtNome_Soceta, txtIVA_COD, txtCitta, txtVia, txtCAP, txtProv, txtTel,
            txtFax, txtEmail, txtUrl, Cmd_Edit, Cmd_Add, Cmd_Delete, Cmd_Save, Cmd_Print, Command1};
    // Each control is linked to the next. Command1 comes last in the chain even though it stands
    // before Cmd_Save on the window.
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(DataGrid1, &ui::DataGrid::RowColChange, this, &Form17::DataGrid1_RowColChange);
    connect(Cmd_Add, &QPushButton::clicked, this, &Form17::Cmd_Add_Click);
    connect(Cmd_Edit, &QPushButton::clicked, this, &Form17::Cmd_Edit_Click);
    connect(Cmd_Delete, &QPushButton::clicked, this, &Form17::Cmd_Delete_Click);
    connect(Command1, &QPushButton::clicked, this, &Form17::Command1_Click);
    connect(Cmd_Save, &QPushButton::clicked, this, &Form17::Cmd_Save_Click);
    connect(Cmd_Print, &QPushButton::clicked, this, &Form17::Cmd_Print_Click);
}

void Form17::Form_Load()
{
    // Centred on the screen; the menu places it in the work area afterwards.
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
        height());
    // A failed grid load shows its message inside LoadSupplierGrid, and the captions below are
    // still set.
    LoadSupplierGrid();
    // Set after the grid, so they read so whatever the grid's binding did.
    Cmd_Save->setCaption(QStringLiteral("Salva in Txt Tutti Fornitori"));
    Cmd_Print->setCaption(kPrintAll);
}

void Form17::LoadSupplierGrid()
{
    try {
        // The record source is set before the grid is bound, and the refresh that runs the query
        // comes after both.
        Adodc1->setRecordSource(QStringLiteral("SELECT * FROM Tbl_Fornitori ORDER BY Fornitore"));
        DataGrid1->setDataSource(Adodc1);
        Adodc1->refresh();
        // The grid shows name, company and telephone; the other columns stay hidden.
        const double widths[] = {0, 3500, 3500, 1600, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 12; ++i) {
            DataGrid1->setColumnWidth(i, widths[i]);
            DataGrid1->setColumnVisible(i, widths[i] > 0);
            // Every shown column is locked, so the grid is only for choosing a row; editing goes
            // through the boxes.
            DataGrid1->setColumnLocked(i, true);
        }
        DataGrid1->setColumnCaption(0, QStringLiteral("ID"));
        DataGrid1->setColumnCaption(1, QStringLiteral("FORNITORE"));
        DataGrid1->setColumnCaption(2, QStringLiteral("SOCIETA'"));
        DataGrid1->setColumnCaption(3, QStringLiteral("TEL"));
        // The count is read from the recordset the refresh just opened.
        Label1->setCaption(QStringLiteral("Conteggio Fornitori: ")
            + QString::number(Adodc1->recordset().recordCount()));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description());
    }
}

void Form17::ClearSupplierFields()
{
    // Only the shown key is cleared here; Txt_Posizione keeps the key of the last choice.
    txtID_FORNITORE->clear();
    for (const BoxField &f : kBoxFields)
        (this->*f.box)->clear();
}

void Form17::DataGrid1_RowColChange()
{
    try {
        // Clearing and switching the caption come before the lookup, so a failing or unmatched
        // lookup still leaves empty boxes and the one-supplier caption.
        ClearSupplierFields();
        Cmd_Print->setCaption(kPrintOne);

        // Only the key is taken from the grid. The row is read again from the table, so the boxes
        // show the stored values.
        const int key = database::toKey(DataGrid1->value(QStringLiteral("ID_FORNITORE")));
        const ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Fornitori WHERE ID_FORNITORE = ?"), {key});
        // A key no longer in the table leaves txtID_FORNITORE empty, so editing, deleting and
        // printing one supplier all treat nothing as chosen.
        if (rs.eof())
            return;
        txtID_FORNITORE->setText(QString::number(key));
        // A Null field leaves its box empty.
        for (const BoxField &f : kBoxFields) {
            const ado::Field field = rs.field(QString::fromLatin1(f.field));
            if (!field.isNull())
                (this->*f.box)->setText(field.text());
        }
        // MODIFICA is enabled only once a supplier has actually been loaded.
        Cmd_Edit->setEnabled(true);
        // The supplier of this choice is the one a change chooses again, by its key.
        Txt_Posizione->setText(QString::number(key));
    } catch (const ado::Error &e) {
        // Having no current row gets the "nothing selected" message; any other error shows its own
        // text.
        if (e.number() == ado::err::GridNoCurrentRow)
            ui::MsgBox(QStringLiteral("Non è stato selezionato nessun Dato!"), ui::vbCritical,
                QStringLiteral("DATI MANCANTI!"));
        else
            ui::MsgBox(e.text());
    }
}

void Form17::Cmd_Add_Click()
{
    ClearSupplierFields();
    // The SALVA caption is the mode: Cmd_Edit_Click inserts a new row while the button reads
    // SALVA. Add and Delete stay disabled until that save succeeds.
    Cmd_Edit->setCaption(QStringLiteral("SALVA"));
    Cmd_Delete->setEnabled(false);
    Cmd_Add->setEnabled(false);
    // Enabled even when no row was chosen before, since the insert needs only the boxes.
    Cmd_Edit->setEnabled(true);
}

void Form17::Command1_Click()
{
    // The window starts again from its loaded state; nothing it meets on the way is
    // reported.
    ado::passOver(ado::err::Any, [] {
        // The lambda captures nothing and finds the window again by Name, because the reload shows
        // a newly loaded window. It is that window's grid that gets repainted.
        app_shell::ReloadInWorkArea(QString::fromLatin1(Name));
        if (auto *w = qobject_cast<Form17 *>(ui::Registry::loaded(QString::fromLatin1(Name))))
            w->DataGrid1->viewport()->update();
    });
}

} // namespace purchasing
