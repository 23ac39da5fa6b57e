// The interventions window's design, its load step with the unit list, the emptying of
// the entry and the show-all button.
#include "form14.h"

#include "datareport14.h"
#include "form14_p.h"

#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <report/report.h>
#include <ui/procedures.h>

#include <QPainter>
#include <utility>

namespace parts_usage {

namespace {

ui::Label *label(QWidget *parent, const char *name, const char *caption, double left, double top,
    double width, double height, Qt::Alignment align = Qt::AlignRight)
{
    auto *l = new ui::Label(
        parent, QString::fromLatin1(name), QString::fromUtf8(caption), left, top, width, height);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setWordWrap(false);
    l->setBackStyle(ui::Label::Transparent);
    return l;
}

ui::CommandButton *button(QWidget *parent, const char *name, const char *caption, double left,
    double top, double width, double height)
{
    auto *b = new ui::CommandButton(
        parent, QString::fromLatin1(name), QString::fromUtf8(caption), left, top, width, height);
    ui::setFont(b, QStringLiteral("Verdana"), 8.25, true);
    return b;
}

ui::Frame *frame(QWidget *parent, const char *name, const char *caption, double left, double top,
    double width, double height)
{
    auto *f = new ui::Frame(
        parent, QString::fromLatin1(name), QString::fromUtf8(caption), left, top, width, height);
    ui::setFont(f, QStringLiteral("Verdana"), 8.25, true);
    return f;
}

ui::TextBox *hiddenBox(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *box = new ui::TextBox(parent, QString::fromLatin1(name), 0, 0, 0, 0, text);
    box->setVisible(false);
    return box;
}

// A figure box of the "MAGAZZINO" frame: a whole number, centred, in its own small frame.
ui::TextBox *figureBox(ui::Frame *parent, const char *name)
{
    auto *box = new ui::TextBox(
        parent, QString::fromLatin1(name), 120, 300, 960, 330, QStringLiteral("0"));
    box->setAlignment(Qt::AlignCenter);
    ui::setFont(box, QStringLiteral("Verdana"), 9.75, true);
    return box;
}

ui::TextBox *searchBox(ui::Frame *parent, const char *name)
{
    return new ui::TextBox(parent, QString::fromLatin1(name), 120, 300, 1050, 300);
}

// The search band's emblem: a magnifying glass.
QPixmap searchIcon()
{
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x50, 0x80), 3));
    p.setBrush(QColor(0xD8, 0xE8, 0xF8));
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.setPen(QPen(QColor(0x30, 0x50, 0x80), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    return icon;
}

// The unit grid's columns: caption and width in twips, by position.
struct Column
{
    const char *caption;
    double width;
};
const Column kUnitColumns[] = {{"ID", 0}, {"MODELLO", 2100}, {"N°", 700}, {"STATO", 0},
    {"ID_NUMER0", 0}, {"Interventi", 1000}};

} // namespace

namespace {

HandedUnitList &handedUnitList()
{
    static HandedUnitList handed;
    return handed;
}

} // namespace

void handOverUnitList(const ado::Recordset &rows, const ado::WriteStamp &standsAt)
{
    handedUnitList() = {rows, standsAt};
}

HandedUnitList takeHandedUnitList()
{
    return std::exchange(handedUnitList(), HandedUnitList());
}

std::optional<ado::WriteStamp> writesNow()
{
    std::optional<ado::WriteStamp> stamp;
    goOn([&] { stamp = ado::writeStamp(); });
    return stamp;
}

void goOn(const std::function<void()> &step)
{
    try {
        step();
    } catch (const ado::Error &) {
        // The window's rule passes every failure of a step over: its effect is missing.
        return;
    }
}

QVariant cellByCaption(const ui::DataGrid *grid, const QString &caption)
{
    auto *g = const_cast<ui::DataGrid *>(grid);
    for (int i = 0; i < g->columnCount(); ++i)
        if (g->column(i).caption == caption)
            return g->value(i);
    throw ado::Error(
        ado::err::SubscriptOutOfRange, QStringLiteral("Indice non compreso nell'intervallo"));
}

bool fieldText(const ado::Recordset &rs, const char *field, QString &text)
{
    const QVariant value = rs.field(QString::fromLatin1(field)).value();
    if (value.isNull())
        return false;
    text = ado::displayText(value);
    return true;
}

Form14::Form14()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("DESTINAZIONE RICAMBI"));
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);
    move(0, 0, 12600, 7980);

    // Four entry rows.
    Label7 = label(this, "Label7", "Data:", 120, 120, 1200, 315);
    DTPicker1 = new ui::DatePicker(this, QStringLiteral("DTPicker1"), 1380, 120, 1455, 315);
    Label2 = label(this, "Label2", "Macchina:", 120, 520, 1200, 315);
    DataCombo3 = new ui::DataCombo(this, QStringLiteral("DataCombo3"), 1380, 520, 3135, 315);
    Label4 = label(this, "Label4", "Modello:", 4560, 520, 1050, 315);
    DataCombo2 = new ui::DataCombo(this, QStringLiteral("DataCombo2"), 5680, 520, 2895, 315);
    Label8 = label(this, "Label8", "N°:", 8640, 520, 540, 315);
    DataCombo4 = new ui::DataCombo(this, QStringLiteral("DataCombo4"), 9240, 520, 1095, 315);
    Label9 = label(this, "Label9", "Ricambio:", 120, 920, 1200, 315);
    DataCombo1 = new ui::DataCombo(this, QStringLiteral("DataCombo1"), 1380, 920, 3135, 315);
    Label5 = label(this, "Label5", "Descrizione:", 4560, 920, 1050, 315);
    DataCombo5 = new ui::DataCombo(this, QStringLiteral("DataCombo5"), 5680, 920, 4655, 315);
    Label3 = label(this, "Label3", "Destinazione:", 120, 1400, 1200, 315);
    DataCombo6 = new ui::DataCombo(this, QStringLiteral("DataCombo6"), 1380, 1400, 3135, 315);
    Frame9 = frame(this, "Frame9", "Intervento eseguito per", 4680, 1260, 5655, 630);
    DataCombo7 = new ui::DataCombo(Frame9, QStringLiteral("DataCombo7"), 120, 250, 5415, 315);
    DataCombo7->setFont(font());

    // The band: picture, stock figures, searches.
    Cmd_Photo = button(this, "Cmd_Photo", "INSERISCI IMMAGINE", 120, 1942, 1695, 1215);
    Cmd_Photo->setEnabled(false);
    Image4 = new ui::PictureBox(this, QStringLiteral("Image4"), 120, 1942, 1695, 1215, true);
    Image4->hide();
    Frame5 = frame(this, "Frame5", "MAGAZZINO", 2040, 1920, 3900, 1260);
    Frame6 = frame(Frame5, "Frame6", "Giacenza", 120, 270, 1200, 840);
    Txt_Giac = figureBox(Frame6, "Txt_Giac");
    Frame7 = frame(Frame5, "Frame7", "Scorta Min", 1350, 270, 1200, 840);
    Txt_Scorta = figureBox(Frame7, "Txt_Scorta");
    Frame8 = frame(Frame5, "Frame8", "Prelievo", 2580, 270, 1200, 840);
    Txt_prelievo = figureBox(Frame8, "Txt_prelievo");
    Txt_prelievo_OLD = hiddenBox(Frame8, "Txt_prelievo_OLD", QStringLiteral("0"));
    Frame1 = frame(this, "Frame1", "CERCA PER...", 6060, 1920, 5160, 1260);
    Frame2 = frame(Frame1, "Frame2", "Modello", 120, 270, 1200, 840);
    Txt_Search_Mod_Macc = searchBox(Frame2, "Txt_Search_Mod_Macc");
    Frame3 = frame(Frame1, "Frame3", "Ricambio", 1380, 270, 1200, 840);
    Txt_Search_Ric = searchBox(Frame3, "Txt_Search_Ric");
    Frame4 = frame(Frame1, "Frame4", "Descrizione", 2640, 270, 1200, 840);
    Txt_Search_Desc = searchBox(Frame4, "Txt_Search_Desc");
    Frame12 = frame(Frame1, "Frame12", "Destinazione", 3900, 270, 1200, 840);
    Txt_Search_Destin = searchBox(Frame12, "Txt_Search_Destin");
    for (QWidget *box : std::initializer_list<QWidget *> {Txt_Giac, Txt_Scorta, Txt_prelievo,
             Txt_Search_Mod_Macc, Txt_Search_Ric, Txt_Search_Desc, Txt_Search_Destin})
        box->setFont(font());
    Image2 = new ui::PictureBox(this, QStringLiteral("Image2"), 11520, 1980, 480, 480);
    Image2->setPicture(searchIcon());
    Cmd_Statistic = button(this, "Cmd_Statistic", "Statistiche", 11340, 2580, 1140, 600);

    // The row of buttons.
    struct Design
    {
        ui::CommandButton *Form14::*button;
        const char *name;
        const char *caption;
        double width;
    };
    const Design row[] = {
        {&Form14::Cmd_Edit, "Cmd_Edit", "MODIFICA", 1200},
        {&Form14::Cmd_Add, "Cmd_Add", "INSERISCI", 1200},
        {&Form14::Cmd_Delete, "Cmd_Delete", "ELIMINA", 1140},
        {&Form14::Cmd_Print_All, "Cmd_Print_All", "STAMPA RICAMBI MACCHINE", 1740},
        {&Form14::Cmd_Print_List, "Cmd_Print_List", "STAMPA LISTA SELEZIONATA", 1740},
        {&Form14::Cmd_History_GO, "Cmd_History_GO", "STORICO MACCHINA", 1500},
        {&Form14::Cmd_Order, "Cmd_Order", "PROMEMORIA ORDINI", 1500},
        {&Form14::Cmd_Vis_All, "Cmd_Vis_All", "VISUALIZZA TUTTO", 1500},
        {&Form14::Cmd_Info, "Cmd_Info", "Info", 720},
    };
    double left = 120;
    for (const Design &d : row) {
        auto *b = button(this, d.name, d.caption, left, 3300, d.width, 540);
        this->*d.button = b;
        left += d.width + 20;
    }
    Cmd_Edit->setEnabled(false);
    Cmd_History_GO->setEnabled(false);

    // The two lists side by side.
    Label6 = label(this, "Label6", "0", 120, 3930, 4560, 255, Qt::AlignLeft);
    ui::setFont(Label6, QStringLiteral("Verdana"), 8.25, true);
    DataGrid1 = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 120, 4200, 4560, 3660);
    Label1 = label(this, "Label1", "0", 4800, 3930, 7680, 255, Qt::AlignLeft);
    ui::setFont(Label1, QStringLiteral("Verdana"), 8.25, true);
    DataGrid2 = new ui::DataGrid(this, QStringLiteral("DataGrid2"), 4800, 4200, 7680, 3660);

    // The panels that open over the lists.
    Frame10 = frame(this, "Frame10", "", 4800, 4200, 6600, 3000);
    DataGrid3 = new ui::DataGrid(Frame10, QStringLiteral("DataGrid3"), 120, 240, 6360, 2100);
    Cmd_Print_This = button(Frame10, "Cmd_Print_This", "STAMPA CONSUMI", 120, 2430, 1800, 420);
    Cmd_Close = button(Frame10, "Cmd_Close", "CHIUDI", 2040, 2430, 1200, 420);
    Cmd_Print_Consumi
        = button(Frame10, "Cmd_Print_Consumi", "STAMPA TUTTI I CONSUMI", 3360, 2430, 3120, 420);
    Frame10->hide();
    Frame11 = frame(this, "Frame11", "", 2040, 720, 6975, 5895);
    ui::setBackColor(Frame11, ui::colors::White);
    Image1 = new ui::PictureBox(Frame11, QStringLiteral("Image1"), 120, 120, 6735, 5655, true);
    Frame11->hide();

    // Made last, the suggestions lie over the band below the description.
    List1 = new ui::ListBox(this, QStringLiteral("List1"), 5680, 1235, 4655, 1950);
    List1->hide();

    txtID = hiddenBox(this, "txtID");
    ID_MODELLO = hiddenBox(this, "ID_MODELLO");
    Txt_ID_NUM = hiddenBox(this, "Txt_ID_NUM");
    Txt_ID_Ricambi = hiddenBox(this, "Txt_ID_Ricambi");
    Txt_ID_DESCRIZIONE_RIC = hiddenBox(this, "Txt_ID_DESCRIZIONE_RIC");
    Txt_ID_CAUSA = hiddenBox(this, "Txt_ID_CAUSA");
    TXT_ID_IMG = hiddenBox(this, "TXT_ID_IMG");
    Txt_Images = hiddenBox(this, "Txt_Images");
    Txt_Percorso = hiddenBox(this, "Txt_Percorso");
    Txt_Posizione = hiddenBox(this, "Txt_Posizione");

    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));
    Adodc2 = new ui::DataControl(this, QStringLiteral("Adodc2"));
    Adodc3 = new ui::DataControl(this, QStringLiteral("Adodc3"));
    Adodc4 = new ui::DataControl(this, QStringLiteral("Adodc4"));
    Adodc5 = new ui::DataControl(this, QStringLiteral("Adodc5"));
    Adodc6 = new ui::DataControl(this, QStringLiteral("Adodc6"));
    Adodc7 = new ui::DataControl(this, QStringLiteral("Adodc7"));
    Adodc8 = new ui::DataControl(this, QStringLiteral("Adodc8"));
    Adodc9 = new ui::DataControl(this, QStringLiteral("Adodc9"));
    Adodc10 = new ui::DataControl(this, QStringLiteral("Adodc10"));
    shownLists = new ui::ShownLists(this);

    QWidget *order[] = {DTPicker1, DataCombo3, DataCombo2, DataCombo4, DataCombo1, DataCombo5,
        DataCombo6, DataCombo7, Txt_Giac, Txt_Scorta, Txt_prelievo, Txt_Search_Mod_Macc,
        Txt_Search_Ric, Txt_Search_Desc, Txt_Search_Destin, Cmd_Edit, Cmd_Add, Cmd_Delete,
        DataGrid1, DataGrid2};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Cmd_Vis_All, &ui::CommandButton::Click, this, [this] { Cmd_Vis_All_Click(); });
    connect(DataGrid1, &ui::DataGrid::RowColChange, this, [this] { DataGrid1_RowColChange(); });
    connect(DataGrid2, &ui::DataGrid::RowColChange, this, [this] { DataGrid2_RowColChange(); });
    connect(
        DataGrid2, &ui::DataGrid::MouseDown, this, [this](int button, int shift, float x, float y) {
            DataGrid2_MouseDown(button, shift, x, y);
        });
    connectPickers();
    connectSearches();
    connectPicture();
    connectSave();
    connectStock();
    connectButtons();
}

// Every step's failure is passed over: a list that cannot be bound stays empty.
void Form14::Form_Load()
{
    goOn([this] {
        move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
            height());
    });
    goOn([this] {
        Adodc1->setRecordSource(QStringLiteral(
            "SELECT Tbl_Macchina.Macchina From Tbl_Macchina GROUP BY Tbl_Macchina.Macchina "
            "HAVING (((Tbl_Macchina.Macchina)<>''));"));
        DataCombo3->setRowSource(Adodc1, QStringLiteral("Macchina"));
        shownLists->refresh(Adodc1);
    });
    goOn([this] {
        Adodc4->setRecordSource(
            QStringLiteral("SELECT Tbl_Ricambi.ID_RICAMBI, Tbl_Ricambi.Ricambi From Tbl_Ricambi "
                           "GROUP BY Tbl_Ricambi.ID_RICAMBI, Tbl_Ricambi.Ricambi HAVING "
                           "(((Tbl_Ricambi.Ricambi)<>''))ORDER BY Tbl_Ricambi.Ricambi;"));
        DataCombo1->setRowSource(Adodc4, QStringLiteral("Ricambi"));
        shownLists->refresh(Adodc4);
    });
    // Every model of every machine, until a machine is chosen.
    goOn([this] {
        Adodc2->setRecordSource(
            QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Modello From "
                           "Tbl_Macchina GROUP BY Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Modello "
                           "ORDER BY Tbl_Macchina.Modello;"));
        DataCombo2->setRowSource(Adodc2, QStringLiteral("Modello"));
        shownLists->refresh(Adodc2);
    });
    goOn([this] {
        Adodc9->setRecordSource(QStringLiteral(
            "SELECT Tbl_Causa_Intervento.ID_CAUSA, Tbl_Causa_Intervento.Causa_Interv From "
            "Tbl_Causa_Intervento GROUP BY Tbl_Causa_Intervento.ID_CAUSA, "
            "Tbl_Causa_Intervento.Causa_Interv Having (((Tbl_Causa_Intervento.Causa_Interv) <> "
            "'')) ORDER BY Tbl_Causa_Intervento.Causa_Interv;"));
        DataCombo7->setRowSource(Adodc9, QStringLiteral("Causa_Interv"));
        shownLists->refresh(Adodc9);
    });
    // The schedule's next dates belong to the schedule window, which moves them when a
    // servicing is done or a unit stops: this window, loaded at every menu entry and by
    // the main window's timer, writes none of them.
    DTPicker1->setValue(ado::clock::today());
    LoadUnitList();
}

// Units of different models with the same number stand together: the list is ordered by
// the number's value alone. The list reads every intervention: walking them through the
// unit index instead of in the table's own order would only add a look-up to each. A
// hidden window's list waits until the window is shown: the main window's timer loads it
// hidden at every menu entry only to read its stock figures, which the list does not set.
void Form14::LoadUnitList()
{
    goOn([this] {
        Adodc6->setRecordSource(QStringLiteral(
            "SELECT Tbl_Ricerca.ID_MODELLO, Tbl_Ricerca.Modello, Tbl_Ricerca.Numerazione, "
            "Tbl_Macchina.Stato, Tbl_Ricerca.ID_NUM, Count(Tbl_Ricerca.ID_RICAMBI) AS "
            "ConteggioDiID_RICAMBI FROM Tbl_Ricerca NOT INDEXED INNER JOIN Tbl_Macchina ON "
            "Tbl_Ricerca.ID_MODELLO = Tbl_Macchina.ID_MODELLO GROUP BY Tbl_Ricerca.ID_MODELLO, "
            "Tbl_Ricerca.Modello, Tbl_Ricerca.Numerazione, Tbl_Macchina.Stato, "
            "Tbl_Ricerca.ID_NUM, VAL(Tbl_Ricerca.Numerazione) ORDER BY "
            "VAL(Tbl_Ricerca.Numerazione);"));
    });
    shownLists->fillWhenShown([this] { fillUnitList(); });
}

// A reload after a save that changed nothing the list shows lists the rows it had: the
// same rows a new reading would give, without grouping every intervention again, as long
// as nothing has been written since they were found to be so; another program may have
// written while the window was coming back. The stamp is taken before a reading: a write
// that comes in while the list is read makes the list count as old, never the other way.
void Form14::fillUnitList()
{
    const HandedUnitList handed = takeHandedUnitList();
    const std::optional<ado::WriteStamp> now = writesNow();
    goOn([this] { DataGrid1->setDataSource(Adodc6); });
    if (handed.rows.isOpen() && now && handed.standsAt == now) {
        goOn([&] {
            Adodc6->setRecordset(handed.rows);
            setupUnitColumns(int(std::size(kUnitColumns)));
        });
    } else {
        goOn([this] { SetupUnitGrid(); });
    }
    m_unitRows = Adodc6->recordset();
    m_unitsRead = now;
    goOn([this] {
        Label6->setCaption(QStringLiteral("Conteggio Macchine: ")
            + QString::number(Adodc6->recordset().recordCount()));
    });
}

// Whether the list shown is the one read where the writes stood then, judged on a reading
// the caller takes and keeps: what it goes on to do must start from that same reading, or a
// commit between two readings would pass unseen.
bool Form14::unitListCurrent(const std::optional<ado::WriteStamp> &now) const
{
    return m_unitRows.isOpen() && m_unitRows.sameAs(Adodc6->recordset()) && now
        && now == m_unitsRead;
}

void Form14::SetupUnitGrid()
{
    Adodc6->refresh();
    setupUnitColumns(int(std::size(kUnitColumns)));
}

// The searches' results have no count of interventions.
void Form14::SetupUnitSearchGrid()
{
    Adodc6->refresh();
    setupUnitColumns(int(std::size(kUnitColumns)) - 1);
}

void Form14::setupUnitColumns(int count)
{
    for (int i = 0; i < count; ++i) {
        DataGrid1->setColumnWidth(i, kUnitColumns[i].width);
        DataGrid1->setColumnVisible(i, kUnitColumns[i].width > 0);
    }
    for (int i = 0; i < count; ++i)
        DataGrid1->setColumnLocked(i, true);
    for (int i = 0; i < count; ++i)
        DataGrid1->setColumnCaption(i, QString::fromUtf8(kUnitColumns[i].caption));
}

// Every write runs that control's own Change at once, so the order counts: the minimum is
// set before the stock, so the stock's change finds both at 0.
void Form14::ClearUsageFields()
{
    txtID->setText(QString());
    DataCombo3->setText(QString());
    ID_MODELLO->setText(QString());
    for (ui::DataCombo *combo : {DataCombo2, DataCombo4, DataCombo1, DataCombo5, DataCombo6})
        combo->setText(QString());
    for (ui::TextBox *box : {Txt_Scorta, Txt_Giac, Txt_prelievo, Txt_prelievo_OLD})
        box->setText(QStringLiteral("0"));
    Txt_ID_DESCRIZIONE_RIC->setText(QString());
    Txt_ID_NUM->setText(QString());
    DTPicker1->hide();
    for (ui::TextBox *box : {Txt_Percorso, Txt_Images, TXT_ID_IMG, txtID})
        box->setText(QString());
    Frame11->hide();
    Cmd_Photo->setEnabled(false);
    unloadUnitHistory();
}

// Showing the window again runs its whole load step: searches, lists and entry return to
// their first state.
void Form14::Cmd_Vis_All_Click()
{
    const QString name = QString::fromLatin1(Name);
    ui::Registry::unload(name);
    goOn([&] { app_shell::ShowInWorkArea(name); });
}

} // namespace parts_usage
