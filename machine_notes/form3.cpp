/*
 * Builds the notes window. The constructor lays out and wires the controls, and Form_Load binds
 * the machine and note-type lists, sets the date and fills the note lists. The main notes list
 * follows a unit named by hidden hand-over boxes or by the schedule window's selection, and
 * otherwise shows every note; that full list is kept as everyNote together with the write stamp
 * read before its refresh. Hidden text boxes carry keys and picture paths between handlers, and
 * writing to some of them runs a handler. Clearing the filter fields is wrapped between
 * holdAllNotes and releaseAllNotes.
 */
#include "form3.h"

#include "notesorder.h"

#include <ado/error.h>
#include <ado/values.h>
#include <database/database.h>
#include <ui/procedures.h>

#include <QEvent>
#include <QScopeGuard>

namespace machine_notes {

namespace {

// Makes a zero-size, hidden box that carries a value between handlers; the optional text is its
// starting value, such as "0" for the key boxes.
ui::TextBox *hiddenBox(QWidget *parent, const char *name, const char *text = "")
{
    auto *box
        = new ui::TextBox(parent, QString::fromLatin1(name), 0, 0, 0, 0, QString::fromLatin1(text));
    box->setVisible(false);
    return box;
}

// A key from a box or a cell; one that is empty or not a whole number counts as 0.
int keyOrZero(const std::function<QVariant()> &read)
{
    // Any error while reading or converting, from an empty text or a value such as 2.5, leaves the
    // key at 0; a negative whole number passes through unchanged.
    int key = 0;
    ado::passOver(ado::err::Any, [&] { key = database::toKey(read()); });
    return key;
}

} // namespace

Form3::Form3()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("NOTE"));
    ui::setFont(this, QStringLiteral("Verdana"), 8);
    // Only the size matters here: Form_Load centres the window on the screen using it.
    move(0, 0, 11205, 8295);

    // Frames first, so the grids lying on them are drawn over them; the grids come after
    // the editor, so that showing the window does not put the focus into the notes grid,
    // whose focus empties the editor.
    Frame3 = new ui::Frame(
        this, QStringLiteral("Frame3"), QStringLiteral("NOTE MACCHINE"), 0, 5640, 5055, 2655);
    Frame2 = new ui::Frame(
        this, QStringLiteral("Frame2"), QStringLiteral("TUTTE LE NOTE"), 5160, 5640, 5895, 2655);

    // The picture button and its thumbnail share one spot at the top left; the button starts
    // disabled and the thumbnail hidden.
    Cmd_Photo = new ui::CommandButton(
        this, QStringLiteral("Cmd_Photo"), QStringLiteral("INSERISCI IMMAGINE"), 0, 0, 1695, 1335);
    Cmd_Photo->setEnabled(false);
    Image4 = new ui::PictureBox(this, QStringLiteral("Image4"), 0, 0, 1695, 1335, true);
    Image4->setVisible(false);

    Label2 = new ui::Label(
        this, QStringLiteral("Label2"), QStringLiteral("Macchina:"), 2280, 30, 900, 255);
    DataCombo3 = new ui::DataCombo(this, QStringLiteral("DataCombo3"), 3240, 0, 2415, 315);
    Label4 = new ui::Label(
        this, QStringLiteral("Label4"), QStringLiteral("Modello:"), 5700, 30, 740, 255);
    DataCombo2 = new ui::DataCombo(this, QStringLiteral("DataCombo2"), 6480, 0, 3255, 315);
    Label9
        = new ui::Label(this, QStringLiteral("Label9"), QStringLiteral("N°:"), 9780, 30, 300, 255);
    DataCombo1 = new ui::DataCombo(this, QStringLiteral("DataCombo1"), 10080, 0, 975, 315);
    Label1 = new ui::Label(
        this, QStringLiteral("Label1"), QStringLiteral("Nota:"), 2280, 510, 900, 255);
    Txt_Nota = new ui::MultiLineTextBox(this, QStringLiteral("Txt_Nota"), 3240, 480, 6255, 855);
    Txt_Nota->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Cmd_Add_Note = new ui::CommandButton(this, QStringLiteral("Cmd_Add_Note"),
        QStringLiteral("INSERISCI NOTA"), 9580, 480, 1500, 495);
    Label3 = new ui::Label(
        this, QStringLiteral("Label3"), QStringLiteral("Tipo Nota:"), 2280, 1455, 940, 255);
    DataCombo5 = new ui::DataCombo(this, QStringLiteral("DataCombo5"), 3240, 1425, 2655, 315);
    Label6 = new ui::Label(
        this, QStringLiteral("Label6"), QStringLiteral("Tipo Nota2:"), 5940, 1455, 1000, 255);
    DataCombo4 = new ui::DataCombo(this, QStringLiteral("DataCombo4"), 6960, 1425, 2655, 315);
    Cmd_Apri_Txt = new ui::CommandButton(
        this, QStringLiteral("Cmd_Apri_Txt"), QStringLiteral("Apri File .Txt"), 0, 1920, 1860, 495);
    Cmd_Print = new ui::CommandButton(
        this, QStringLiteral("Cmd_Print"), QStringLiteral("STAMPA NOTE"), 1800, 1920, 1860, 495);
    Cmd_Print_Macchin = new ui::CommandButton(this, QStringLiteral("Cmd_Print_Macchin"),
        QStringLiteral("STAMPA GRUPPO MACCHINE"), 3600, 1920, 1860, 495);
    Label5 = new ui::Label(
        this, QStringLiteral("Label5"), QStringLiteral("Cerca:"), 5700, 1980, 740, 255);
    Txt_Search = new ui::TextBox(this, QStringLiteral("Txt_Search"), 6480, 1920, 2775, 405);

    Frame1 = new ui::Frame(
        this, QStringLiteral("Frame1"), QStringLiteral("NOTE"), 0, 2400, 11055, 3135);
    // DataGrid1 lies inside Frame1, so its position counts from the frame's corner; the other two
    // grids sit on the window itself, over Frame3 and Frame2.
    DataGrid1 = new ui::DataGrid(Frame1, QStringLiteral("DataGrid1"), 120, 240, 10815, 2775);
    // The list only shows notes, whatever the locks of its columns: a note is changed in the
    // editor below it, never by typing over a cell.
    DataGrid1->setAllowUpdate(false);
    DataGrid2 = new ui::DataGrid(this, QStringLiteral("DataGrid2"), 120, 5880, 4815, 2295);
    DataGrid3 = new ui::DataGrid(this, QStringLiteral("DataGrid3"), 5280, 5880, 5655, 2295);

    // Frame4 holds the large picture over the lists; it stays hidden until the mouse moves over
    // the thumbnail.
    Frame4 = new ui::Frame(this, QStringLiteral("Frame4"), QString(), 2040, 2640, 6975, 5895);
    Frame4->setVisible(false);
    Image2 = new ui::PictureBox(Frame4, QStringLiteral("Image2"), 60, 140, 6735, 5655, true);
    // Frame5 holds the sign buttons: it shows when the note editor gets the focus and hides on a
    // combo click or a move over the picture button.
    Frame5 = new ui::Frame(
        this, QStringLiteral("Frame5"), QStringLiteral("Inserisci Simboli"), 700, 410, 2535, 975);
    Frame5->setVisible(false);
    Cmd_Diametro = new ui::CommandButton(
        Frame5, QStringLiteral("Cmd_Diametro"), QStringLiteral("Ø"), 120, 360, 495, 495);
    Cmd_Un_Quarto = new ui::CommandButton(
        Frame5, QStringLiteral("Cmd_Un_Quarto"), QStringLiteral("¼"), 720, 360, 495, 495);
    Cmd_Un_Mezzo = new ui::CommandButton(
        Frame5, QStringLiteral("Cmd_Un_Mezzo"), QStringLiteral("½"), 1320, 360, 495, 495);
    Cmd_Radice = new ui::CommandButton(
        Frame5, QStringLiteral("Cmd_Radice"), QStringLiteral("\\/¯"), 1920, 360, 495, 495);
    Image1 = new ui::PictureBox(this, QStringLiteral("Image1"), 9600, 1920, 1455, 405, true);
    Image1->setPicture(QPixmap(QStringLiteral(":/app_shell/resources/logo.png")));
    // Both date pickers stay hidden and zero-size; DTPicker2 holds the date a unit's notes are
    // filtered on.
    DTPicker1 = new ui::DatePicker(this, QStringLiteral("DTPicker1"), 0, 0, 0, 0);
    DTPicker1->setVisible(false);

    // Key boxes start at 0, which LoadUnitNotes reads as no unit handed over.
    Txt_ID_MODELLO = hiddenBox(this, "Txt_ID_MODELLO", "0");
    Txt_ID_NUM = hiddenBox(this, "Txt_ID_NUM", "0");
    Txt_DATA = hiddenBox(this, "Txt_DATA", "0");
    DTPicker2 = new ui::DatePicker(this, QStringLiteral("DTPicker2"), 0, 0, 0, 0);
    DTPicker2->setVisible(false);
    // Disabled as well as hidden, so these boxes take no focus or typing.
    ID_MOD = hiddenBox(this, "ID_MOD");
    ID_MOD->setEnabled(false);
    ID_NUM = hiddenBox(this, "ID_NUM");
    ID_NUM->setEnabled(false);
    ID_OPERATORE = hiddenBox(this, "ID_OPERATORE");
    ID_OPERATORE->setEnabled(false);
    Txt_ID = hiddenBox(this, "Txt_ID");
    Txt_Images = hiddenBox(this, "Txt_Images");
    Txt_Percorso = hiddenBox(this, "Txt_Percorso");
    Txt_Grid = hiddenBox(this, "Txt_Grid", "0");
    Txt_Specifica_Note = hiddenBox(this, "Txt_Specifica_Note", "0");
    Txt_Specifica_Note->setEnabled(false);
    Txt_Posizione = hiddenBox(this, "Txt_Posizione");
    Txt_Len = hiddenBox(this, "Txt_Len");
    txt_Lunghezza = hiddenBox(this, "txt_Lunghezza");

    // Adodc1 feeds the notes grid; Adodc4, Adodc7 and Adodc8 feed the machine and note-type combos
    // in Form_Load.
    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));
    Adodc2 = new ui::DataControl(this, QStringLiteral("Adodc2"));
    Adodc3 = new ui::DataControl(this, QStringLiteral("Adodc3"));
    // Both list every note when nothing narrows them: each shows a grid's page of them.
    Adodc1->setRowReading(ado::RowReading::WhenWanted);
    Adodc3->setRowReading(ado::RowReading::WhenWanted);
    Adodc4 = new ui::DataControl(this, QStringLiteral("Adodc4"));
    Adodc5 = new ui::DataControl(this, QStringLiteral("Adodc5"));
    Adodc6 = new ui::DataControl(this, QStringLiteral("Adodc6"));
    Adodc7 = new ui::DataControl(this, QStringLiteral("Adodc7"));
    Adodc8 = new ui::DataControl(this, QStringLiteral("Adodc8"));

    ui::HighlightOnFocus(Txt_Search);
    ui::HighlightOnFocus(DataGrid1);
    ui::HighlightOnFocus(Txt_Nota);
    // The window hears moves over its own surface and over the thumbnail without a button.
    setMouseTracking(true);
    Image4->setMouseTracking(true);
    Cmd_Photo->setMouseTracking(true);

    // Each connection only forwards to the handler of the same name, so that handler can also be
    // called directly.
    connect(DataCombo5, &ui::DataCombo::Change, this, [this] { DataCombo5_Change(); });
    connect(DataCombo4, &ui::DataCombo::Change, this, [this] { DataCombo4_Change(); });
    connect(Txt_Search, &ui::TextBox::Change, this, [this] { Txt_Search_Change(); });
    connect(Txt_Search, &ui::TextBox::KeyUp, this, [this] { Txt_Search_KeyUp(); });
    connect(Txt_Search, &ui::TextBox::GotFocus, this, [this] { Txt_Search_GotFocus(); });
    connect(DataGrid1, &ui::DataGrid::GotFocus, this, [this] { DataGrid1_GotFocus(); });
    connect(DataGrid2, &ui::DataGrid::RowColChange, this, [this] { DataGrid2_RowColChange(); });
    connect(DataGrid3, &ui::DataGrid::RowColChange, this, [this] { DataGrid3_RowColChange(); });
    connect(DataGrid1, &ui::DataGrid::RowColChange, this, [this] { DataGrid1_RowColChange(); });
    connect(Cmd_Add_Note, &ui::CommandButton::Click, this, [this] { Cmd_Add_Note_Click(); });
    connect(DataCombo3, &ui::DataCombo::Change, this, [this] { DataCombo3_Change(); });
    connect(DataCombo2, &ui::DataCombo::Change, this, [this] { DataCombo2_Change(); });
    connect(DataCombo1, &ui::DataCombo::Change, this, [this] { DataCombo1_Change(); });
    connect(Txt_Nota, &ui::MultiLineTextBox::Change, this, [this] { Txt_Nota_Change(); });
    // A click into the note box remembers the caret as a change does.
    connect(Txt_Nota, &ui::MultiLineTextBox::Click, this, [this] { Txt_Nota_Change(); });
    connect(Txt_Nota, &ui::MultiLineTextBox::GotFocus, this, [this] { Frame5->setVisible(true); });
    connect(
        Cmd_Diametro, &ui::CommandButton::Click, this, [this] { insertSign(QStringLiteral("Ø")); });
    connect(Cmd_Un_Quarto, &ui::CommandButton::Click, this,
        [this] { insertSign(QStringLiteral("¼")); });
    connect(
        Cmd_Un_Mezzo, &ui::CommandButton::Click, this, [this] { insertSign(QStringLiteral("½")); });
    // The root button writes one ¯ more than its caption shows.
    connect(Cmd_Radice, &ui::CommandButton::Click, this,
        [this] { insertSign(QStringLiteral("\\/¯¯")); });
    // Clicking any of the five combos hides the sign buttons that the editor showed.
    for (ui::DataCombo *combo : {DataCombo1, DataCombo2, DataCombo3, DataCombo4, DataCombo5})
        connect(combo, &ui::DataCombo::Click, this, [this] { Frame5->setVisible(false); });
    connect(Cmd_Photo, &ui::CommandButton::MouseMove, this, [this] { Frame5->setVisible(false); });
    connect(Cmd_Apri_Txt, &ui::CommandButton::Click, this, [this] { Cmd_Apri_Txt_Click(); });

    // Writing a note's ID or picture path into these hidden boxes runs the matching handler;
    // filling either Txt_Images or Txt_Percorso redraws the picture.
    connect(Txt_ID, &ui::TextBox::Change, this, [this] { Txt_ID_Change(); });
    connect(Txt_Images, &ui::TextBox::Change, this, [this] { showNotePicture(); });
    connect(Txt_Percorso, &ui::TextBox::Change, this, [this] { showNotePicture(); });
    connect(Image4, &ui::PictureBox::MouseMove, this, [this] { Frame4->setVisible(true); });
    // The button, the thumbnail and the large picture all lead to the same picture insertion.
    connect(Cmd_Photo, &ui::CommandButton::Click, this, [this] { InsertRecordPicture(); });
    connect(Image4, &ui::PictureBox::Click, this, [this] { InsertRecordPicture(); });
    connect(Image2, &ui::PictureBox::Click, this, [this] { InsertRecordPicture(); });

    connect(Cmd_Print, &ui::CommandButton::Click, this, [this] { Cmd_Print_Click(); });
    connect(
        Cmd_Print_Macchin, &ui::CommandButton::Click, this, [this] { Cmd_Print_Macchin_Click(); });
}

// The step sets no trap of its own: a list that cannot be bound reaches whoever loaded the
// window, which reports it; the three loaders pass their own failures over.
void Form3::Form_Load()
{
    // Centres using the size set in the constructor; on a screen smaller than the window the
    // offsets go negative.
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
        height());

    // GROUP BY yields each machine name once, sorted, as the combo's rows.
    Adodc4->setRecordSource(
        QStringLiteral("SELECT Tbl_Macchina.Macchina From Tbl_Macchina GROUP "
                       "BY Tbl_Macchina.Macchina ORDER BY Tbl_Macchina.Macchina;"));
    Adodc4->refresh();
    DataCombo3->setRowSource(Adodc4, QStringLiteral("Macchina"));

    Adodc8->setRecordSource(
        QStringLiteral("SELECT Tbl_Velkora_Note.Tipo_Nota From Tbl_Velkora_Note GROUP BY "
                       "Tbl_Velkora_Note.Tipo_Nota ORDER BY Tbl_Velkora_Note.Tipo_Nota;"));
    Adodc8->refresh();
    DataCombo5->setRowSource(Adodc8, QStringLiteral("Tipo_Nota"));

    Adodc7->setRecordSource(
        QStringLiteral("SELECT Tbl_Velkora_Note.Tipo_Nota2 From Tbl_Velkora_Note GROUP BY "
                       "Tbl_Velkora_Note.Tipo_Nota2 ORDER BY Tbl_Velkora_Note.Tipo_Nota2;"));
    Adodc7->refresh();
    DataCombo4->setRowSource(Adodc7, QStringLiteral("Tipo_Nota2"));

    // Today by the layer's clock; LoadUnitNotes replaces it with the schedule window's date while
    // that window is shown.
    DTPicker2->setValue(ado::clock::now().date());

    LoadUnitNotes();
    LoadUnitNoteCounts();
    LoadAllNotes();
}

// The unit comes from the hand-over boxes or, while they hold 0, from the schedule
// window's selection; its date from the schedule window while that one is shown. Without
// a unit every note is listed. Every failure is passed over without a message.
void Form3::LoadUnitNotes()
{
    // Every step below passes over any error on its own, so one failure does not stop the later
    // steps.
    const ado::ErrorNumbers trap = ado::err::Any;
    int m = keyOrZero([this] { return Txt_ID_MODELLO->text(); });
    int n = keyOrZero([this] { return Txt_ID_NUM->text(); });

    // The schedule window's date is taken only while that window is visible; otherwise DTPicker2
    // keeps the date it already holds.
    ado::passOver(trap, [&] {
        ui::Window &schedule = ui::Registry::get(QStringLiteral("Form7"));
        if (!schedule.isVisible())
            return;
        if (auto *picker = schedule.findChild<ui::DatePicker *>(QStringLiteral("DTPicker2")))
            DTPicker2->setValue(picker->value());
    });
    // Each key falls back on its own: with Txt_ID_MODELLO at 5 and Txt_ID_NUM at 0, the model
    // stays 5 and only the number comes from the schedule window.
    if (m == 0)
        m = keyOrZero([] {
            return ui::Registry::controlText(QStringLiteral("Form7"), QStringLiteral("ID_MOD"));
        });
    if (n == 0)
        n = keyOrZero([] {
            return ui::Registry::controlText(QStringLiteral("Form7"), QStringLiteral("ID_NUM"));
        });

    ado::passOver(trap, [&] {
        // A model of 0 lists every note newest first; a positive one lists the unit's notes on
        // DTPicker2's date, with the values bound as parameters. A negative model sets no source,
        // so the previous one stays.
        if (m == 0)
            Adodc1->setRecordSource(QStringLiteral("SELECT * FROM Tbl_Velkora_Note Order by ")
                + newestFirst(QStringLiteral("Ultima")));
        else if (m > 0)
            Adodc1->setRecordSource(
                QStringLiteral("SELECT * FROM Tbl_Velkora_Note WHERE ID_MODELLO= ? AND ID_NUM= ? "
                               "AND Ultima= ? Order by ")
                    + newestFirst(QStringLiteral("Ultima")),
                {m, n, ado::dateText(DTPicker2->value())});
    });
    ado::passOver(trap, [&] { DataGrid1->setDataSource(Adodc1); });
    ado::passOver(trap, [&] {
        // The stamp is read before the refresh, so any write from that moment on counts as later
        // than the kept list.
        const ado::WriteStamp before = ado::writeStamp();
        Adodc1->refresh();
        // Only the full list is kept as everyNote; a unit's list never replaces it.
        if (m == 0)
            everyNote = EveryNote {Adodc1->recordset(), before};
    });
    // The grid is set up after the refresh, because the frame's caption counts the rows just read.
    ado::passOver(trap, [&] { SetupNotesGrid(); });
}

// Columns by position, as the table lays them out: only the date and the text show.
void Form3::SetupNotesGrid()
{
    // Widths by column position: only column 5 (Ultima, 1150) and column 7 (NOTE, 8800) have a
    // width above 0, and only those are made visible.
    static const double widths[] = {0, 0, 0, 0, 0, 1150, 0, 8800, 0, 0, 0, 0};
    static const char *const captions[]
        = {"ID", "ID_VELKORA", "ID_MODELLO", "ID_NUM", "ID_OPERATORE", "Ultima", "Avvisa", "NOTE"};
    for (int i = 0; i < 12; ++i) {
        DataGrid1->setColumnWidth(i, widths[i]);
        DataGrid1->setColumnVisible(i, widths[i] > 0);
    }
    // Columns 0 to 6 are locked and the rest are not, though the grid already refuses updates of
    // any kind.
    for (int i = 0; i < 12; ++i)
        DataGrid1->setColumnLocked(i, i <= 6);
    // Only the first eight columns get a caption here; the four after them keep whatever the grid
    // gives them.
    for (int i = 0; i < 8; ++i)
        DataGrid1->setColumnCaption(i, QString::fromLatin1(captions[i]));
    // With 37 rows read, the caption reads "N° 37 Note " followed by the picker's date as text.
    Frame1->setCaption(QStringLiteral("N° ") + QString::number(Adodc1->recordset().recordCount())
        + QStringLiteral(" Note ") + ado::dateText(DTPicker2->value()));
}

// Emptying a filter field that held text runs its change handler, which returns the
// all-notes list to every note.
void Form3::ClearNoteFields()
{
    holdAllNotes();
    // The guard releases the hold even when a step below throws.
    const auto release = qScopeGuard([this] { releaseAllNotes(); });
    // Each combo or box emptied here may run its own change handler while the hold is in place.
    DataCombo1->setText(QString());
    DataCombo2->setText(QString());
    DataCombo3->setText(QString());
    DataCombo4->setText(QString());
    DataCombo5->setText(QString());
    ID_NUM->clear();
    ID_MOD->clear();
    ID_OPERATORE->clear();
    Txt_Nota->setText(QString());
    Txt_Search->clear();
    // The number and model combos are left disabled; the machine and note-type combos still take
    // input.
    DataCombo1->setEnabled(false);
    DataCombo2->setEnabled(false);
}

void Form3::ClearPictureFields()
{
    // Emptying Txt_Percorso and Txt_Images runs the picture handler once for each, and emptying
    // Txt_ID runs its own change handler.
    Txt_Percorso->clear();
    Txt_Images->clear();
    Txt_ID->clear();
    // The large picture's frame is hidden as well, since it would otherwise still show the old
    // picture.
    Frame4->setVisible(false);
}

} // namespace machine_notes
