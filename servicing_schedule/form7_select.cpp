// The choice of a schedule row: the row read again by its key into the entry fields and
// the hand-over boxes, the unit's stop state, the flag of a past next date, the unit's
// notes in their floating panel, and the small handlers that place and hide the panels
// and write an edited note back.
#include "form7.h"

#include "form7_p.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/values.h>
#include <database/database.h>
#include <machine_notes/notesorder.h>
#include <ui/msgbox.h>

#include <QMouseEvent>

namespace servicing_schedule {

namespace {

// The current row's cell of the column with that caption, in any letter case: the schedule
// list and the search results both carry "ID", "MODELLO" and "NUM".
QVariant cellByCaption(ui::DataGrid *grid, const QString &caption)
{
    for (int i = 0; i < grid->columnCount(); ++i)
        if (grid->column(i).caption.compare(caption, Qt::CaseInsensitive) == 0)
            return grid->value(i);
    throw ado::Error(
        ado::err::SubscriptOutOfRange, QStringLiteral("Indice non compreso nell'intervallo"));
}

// A key box's text as a number; empty or not a number gives 0.
int keyOf(const QString &text)
{
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    return ok ? key : 0;
}

void setBold(QWidget *control, bool bold)
{
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}

} // namespace

// A key that cannot be read counts as 0, which names no row.
void Form7::DataGrid1_RowColChange()
{
    int key = 0;
    goOn([&] { key = database::toKey(cellByCaption(DataGrid1, QStringLiteral("ID"))); });
    selectScheduleRow(key);
}

// Every step's failure is passed over and the next step runs; a Null field leaves its
// control as the clearing or the combos' look-ups left it.
void Form7::selectScheduleRow(int key)
{
    goOn([] { ui::Registry::unload(QStringLiteral("Form13")); });
    ClearScheduleFields();
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
    Cmd_Edit->setEnabled(true);
    Cmd_Edit->setCaption(QStringLiteral("Modifica"));
    DataGrid1->setToolTip(QString());

    ado::Recordset row;
    goOn([&] {
        row = ado::Recordset::query(
            QStringLiteral("SELECT * From Tbl_Velkora WHERE ID = ?"), {key});
    });
    if (!row.isOpen() || row.eof())
        return;

    const auto field
        = [&](const char *name) { return row.field(QString::fromLatin1(name)).value(); };
    // Writes a field's text through `write`, unless the field is Null.
    const auto put = [&](const char *name, const std::function<void(const QString &)> &write) {
        goOn([&] {
            const QVariant value = field(name);
            if (!value.isNull())
                write(ado::displayText(value));
        });
    };
    const auto putKey = [&](const char *name, ui::TextBox *box) {
        goOn([&] {
            const QVariant value = field(name);
            if (!value.isNull())
                box->setText(QString::number(database::toKey(value)));
        });
    };
    const auto putDate = [&](const char *name, ui::MaskEdBox *mask, ui::DatePicker *picker) {
        goOn([&] {
            const QVariant value = field(name);
            if (value.isNull())
                return;
            mask->setText(ado::dateText(value.toDate()));
            picker->setValue(value.toDate());
        });
    };

    putKey("ID_MODELLO", ID_MOD);
    putKey("ID_NUM", ID_NUM);
    putKey("ID_VELK_TIPO", ID_VELK);
    putKey("ID", txtID);

    // Each combo's own look-ups run as it is written; the model's may ask to number its
    // units and, answered Yes, give this window up: the selection then stops.
    put("Macchina", [this](const QString &t) { DataCombo3->setText(t); });
    if (isUnloaded())
        return;
    putDate("Prossima", MaskEdBox2, DTPicker2);
    putDate("Ultima", MaskEdBox1, DTPicker1);
    put("Operatore", [this](const QString &t) { DataCombo5->setText(t); });
    putKey("ID_Operatore", ID_OPERATORE);
    put("Modello", [this](const QString &t) { DataCombo2->setText(t); });
    if (isUnloaded())
        return;
    put("Frequenza_Sett", [this](const QString &t) { txtFrequenza->setText(t); });
    put("Numerazione", [this](const QString &t) { DataCombo1->setText(t); });
    put("Manutenzione_Tipo", [this](const QString &t) { DataCombo4->setText(t); });
    if (isUnloaded())
        return;
    // The combos found their keys again by the names they show, which two models or
    // units may share: the row's own keys are what the later operations act on.
    putKey("ID_MODELLO", ID_MOD);
    putKey("ID_NUM", ID_NUM);
    putKey("ID_VELK_TIPO", ID_VELK);

    goOn([&] {
        const auto part = [&](const char *name) {
            const QVariant value = field(name);
            return value.isNull() ? QString() : ado::displayText(value);
        };
        Label16->setCaption(QStringLiteral("[") + part("Macchina") + QStringLiteral("]-[")
            + part("Modello") + QStringLiteral("]-[N°") + part("Numerazione")
            + QStringLiteral("]"));
    });
    showStopState();
    DTPicker2->show();
    MaskEdBox2->show();
    flagNextDate();
    Txt_Man_Tip->setText(DataCombo4->text());
    showUnitNotes();
    Cmd_Stop->setEnabled(!ID_MOD->text().isEmpty());
}

// The unit's first stop row, whatever its servicing type. A stop date with a time of day
// besides the date, or none, means the unit runs.
void Form7::showStopState()
{
    ado::Recordset stops;
    goOn([&] {
        if (ID_NUM->text().isEmpty())
            return;
        stops = ado::Recordset::query(
            QStringLiteral("SELECT * From Tbl_Fermi_Macchina WHERE ID_NUM = ?"),
            {database::toKey(ID_NUM->text())});
    });
    if (!stops.isOpen() || stops.eof())
        return;
    const QVariant since = stops.field(QStringLiteral("Ferma_Dal")).value();
    if (ado::displayText(since).size() != 10) {
        for (QWidget *control : std::initializer_list<QWidget *> {
                 Frame2, DTPicker3, Cmd_Confirm, Cmd_Avviamento, DTPicker4})
            control->hide();
        return;
    }
    const QDate stopped = since.toDate();
    for (QWidget *control : std::initializer_list<QWidget *> {Frame2, DTPicker3, DTPicker6})
        control->show();
    Cmd_Confirm->show();
    DTPicker3->setValue(stopped);
    DTPicker6->setValue(stopped);
    Cmd_Avviamento->show();
    const QVariant count = stops.field(QStringLiteral("Numero_Stop")).value();
    if (count.isNull())
        return;
    qint64 days = stopped.daysTo(ado::clock::today());
    if (count.toLongLong() > 1)
        days += stops.field(QStringLiteral("TOT_Giorni_Stop")).value().toLongLong();
    Txt_Day_Stop->setText(QString::number(days));
    Txt_Numero_Stop->setText(ado::displayText(count));
}

// A past date is flagged in red and bold, and the main window's timer makes it blink; a
// date to come returns the label to its plain look; today leaves it as it is.
void Form7::flagNextDate()
{
    const QDate next = DTPicker2->value();
    const QDate today = ado::clock::today();
    if (next > today) {
        Label8->setCaption(QStringLiteral("Prossima:"));
        ui::setForeColor(Label8, ui::RGB(0, 0, 0));
        ui::setBackColor(Label8, ui::colors::WarningRed);
        Label8->setBackStyle(ui::Label::Transparent);
        setBold(Label8, false);
    } else if (next < today) {
        Label8->setCaption(QStringLiteral("Prossima!!:"));
        ui::setForeColor(Label8, ui::colors::WarningRed);
        setBold(Label8, true);
    }
}

// The notes of the unit, newest first by the date each one's text stands for. A note typed
// into the panel is saved before the panel lists another unit; when that save is refused,
// the panel keeps the notes it lists, with the typed note, and its caption.
void Form7::showUnitNotes()
{
    const int model = keyOf(ID_MOD->text());
    const int unit = keyOf(ID_NUM->text());
    bool any = false;
    bool kept = false;
    goOn([&] {
        Adodc7->setRecordSource(
            QStringLiteral("SELECT * FROM Tbl_Velkora_Note WHERE ID_MODELLO = ? AND ID_NUM = ? "
                           "ORDER BY ")
                + machine_notes::newestFirst(QStringLiteral("Ultima")),
            {model, unit});
        DataGrid2->setDataSource(Adodc7);
        kept = !Adodc7->refresh();
        any = Adodc7->recordset().recordCount() > 0;
    });
    goOn([&] {
        // Only the note's text is open to editing in place.
        static const double widths[] = {0, 0, 0, 0, 0, 1200, 0, 5000, 1500, 0, 0};
        for (int i = 0; i < int(std::size(widths)); ++i) {
            DataGrid2->setColumnWidth(i, widths[i]);
            DataGrid2->setColumnVisible(i, widths[i] > 0);
        }
        for (int i = 0; i < int(std::size(widths)); ++i)
            DataGrid2->setColumnLocked(i, i != 7);
        static const char *const captions[] = {
            "ID", "ID_VELKORA", "ID_MODELLO", "ID_NUM", "ID_OPERATORE", "Ultima", "Avvisa", "NOTE"};
        for (int i = 0; i < int(std::size(captions)); ++i)
            DataGrid2->setColumnCaption(i, QString::fromLatin1(captions[i]));
    });
    if (kept) {
        DataGrid2->show();
        Frame1->show();
        return;
    }
    if (!any) {
        DataGrid2->hide();
        Frame1->hide();
        return;
    }
    DataGrid1->setToolTip(QStringLiteral("CI SONO NOTE PRESENTI PER QUESTA MACCHINA!"));
    DataGrid2->show();
    Frame1->show();
    goOn([&] {
        Frame1->setCaption(QStringLiteral("LEGGI NOTE MACCHINA: ")
            + ado::displayText(cellByCaption(DataGrid1, QStringLiteral("MODELLO")))
            + QStringLiteral("  N°")
            + ado::displayText(cellByCaption(DataGrid1, QStringLiteral("NUM"))));
    });
}

// Every button places the panels, visible or not, above the point pressed. X is taken as
// it comes, without the grid's own Left.
void Form7::DataGrid1_MouseDown(int, int, float x, float y)
{
    const float top = float(ui::geometry(DataGrid1).top) + y;
    ui::setTop(DataGrid2, top - 2400.0f);
    ui::setLeft(DataGrid2, x + 120.0f);
    ui::setTop(Frame1, top - 2640.0f);
    ui::setLeft(Frame1, x);
    ui::setTop(Frame2, top - 2840.0f);
    ui::setLeft(Frame2, x);
    ui::setTop(Frame3, top - 2840.0f);
    ui::setLeft(Frame3, x);
}

// A note the database refuses is reported; the grid shows the stored text again.
void Form7::DataGrid2_Click()
{
    ado::Recordset notes = Adodc7->recordset();
    if (!notes.isOpen() || !notes.editing())
        return;
    const int row = notes.currentIndex();
    QString typed;
    try {
        typed = notes.field(QStringLiteral("NOTE")).text();
        notes.update();
    } catch (const ado::Error &error) {
        DataGrid2_EditRefused(row, 7, typed, error);
        return;
    }
    DataGrid2->viewport()->update();
}

void Form7::DataGrid2_EditRefused(int, int, const QString &, const ado::Error &error)
{
    ui::MsgBox(error.text(), ui::vbOKOnly);
}

void Form7::Form_MouseMove()
{
    DataGrid2->hide();
    Frame1->hide();
    QFont font = Lbl_CHIUDI->font();
    font.setUnderline(false);
    Lbl_CHIUDI->setFont(font);
}

// Only the window's own surface counts: a move over one of its controls is that control's.
void Form7::mouseMoveEvent(QMouseEvent *event)
{
    if (!childAt(event->position().toPoint()))
        Form_MouseMove();
    ui::Window::mouseMoveEvent(event);
}

} // namespace servicing_schedule
