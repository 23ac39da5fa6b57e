#include "form8.h"

#include "form7.h"

#include <ado/error.h>
#include <database/dataenvironment.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

namespace servicing_schedule {

namespace {

ui::TextBox *searchBox(ui::Frame *frame, const char *name)
{
    // Each box lies in its frame, 360 twips below the frame's top.
    auto *box = new ui::TextBox(frame, QString::fromLatin1(name), 120, 360, 4815, 405);
    // Leaving a box empties it; the list keeps what it found.
    ui::HighlightOnFocus(box, true);
    return box;
}

} // namespace

Form8::Form8()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("CERCA MANUTENZIONE"));
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);
    setClientSize(5370, 2955);
    Frame1 = new ui::Frame(this, QStringLiteral("Frame1"),
        QStringLiteral("Cerca per Nome Macchina"), 120, 0, 5175, 975);
    Text1 = searchBox(Frame1, "Text1");
    Frame2 = new ui::Frame(this, QStringLiteral("Frame2"),
        QStringLiteral("Cerca per Tipo di Manutenzione"), 120, 960, 5175, 975);
    Text2 = searchBox(Frame2, "Text2");
    Frame3 = new ui::Frame(this, QStringLiteral("Frame3"), QStringLiteral("Cerca per Numerazione"),
        120, 1920, 5175, 975);
    Text3 = searchBox(Frame3, "Text3");
    ui::DigitsOnlyFilter(Text3);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);

    connect(Text1, &ui::TextBox::KeyUp, this, [this] { Text1_KeyUp(); });
    connect(Text2, &ui::TextBox::KeyUp, this, [this] { Text2_KeyUp(); });
    connect(Text3, &ui::TextBox::KeyUp, this, [this] { Text3_KeyUp(); });
}

void Form8::Form_Load()
{
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2);
}

void Form8::showEvent(QShowEvent *event)
{
    ui::Window::showEvent(event);
    Text1->setFocus();
}

void Form8::Text1_KeyUp()
{
    searchByText(QStringLiteral("Tbl_Velkora_Search"), Text1->text());
}

void Form8::Text2_KeyUp()
{
    searchByText(QStringLiteral("Tbl_Velkora_Tipo_Search"), Text2->text());
}

// The text is bound as typed: a quote is an ordinary character, and an empty box finds
// every row.
void Form8::searchByText(const QString &command, const QString &text)
{
    try {
        const ado::Recordset found = database::DataEnvironment::instance().run(command, text);
        Form7 &f = ui::form<Form7>();
        f.DataGrid1->setDataSource(found);
        FormatScheduleGrid();
        f.Label1->setCaption(
            QStringLiteral("Conteggio Manutenzioni ") + QString::number(found.recordCount()));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description());
    }
}

// The unit number is matched exactly, as text: "7" is neither "07" nor "17".
void Form8::Text3_KeyUp()
{
    const QString number = Text3->text();
    if (number.isEmpty())
        return;
    try {
        Form7 &f = ui::form<Form7>();
        f.Adodc3->setRecordSource(
            QStringLiteral("SELECT * FROM Tbl_Velkora WHERE Numerazione= ? ORDER BY Macchina, "
                           "Modello, VAL(Numerazione);"),
            {number});
        f.DataGrid1->setDataSource(f.Adodc3);
        f.Adodc3->refresh();
        FormatScheduleGrid();
        f.Label1->setCaption(QStringLiteral("Conteggio Manutenzioni ")
            + QString::number(f.Adodc3->recordset().recordCount()));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description());
    }
}

// The searches give every column of the schedule, so the key stays at position 0 and a
// chosen row loads as from the normal list.
void Form8::FormatScheduleGrid()
{
    static const struct
    {
        const char *caption;
        double width;
    } columns[] = {{"ID", 0}, {"", 0}, {"MACCHINA", 2000}, {"MODELLO", 2800}, {"", 0}, {"NUM", 600},
        {"", 0}, {"MANUTENZIONE TIPO", 1500}, {"", 0}, {"ULTIMA", 1200}, {"PROSSIMA", 1200},
        {"", 0}, {"", 0}, {"", 0}};
    ui::DataGrid *grid = ui::form<Form7>().DataGrid1;
    for (int i = 0; i < int(std::size(columns)); ++i) {
        grid->setColumnWidth(i, columns[i].width);
        grid->setColumnVisible(i, columns[i].width > 0);
    }
    for (int i = 0; i <= 12; ++i)
        grid->setColumnLocked(i, true);
    for (int i = 0; i < int(std::size(columns)); ++i)
        if (columns[i].width > 0 || i == 0)
            grid->setColumnCaption(i, QString::fromLatin1(columns[i].caption));
}

} // namespace servicing_schedule
