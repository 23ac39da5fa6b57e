#pragma once

#include <ado/layer.h>
#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/msgbox.h>
#include <ui/window.h>

#include <optional>

namespace machine_notes {

// The notes window: the notes of one unit and date (or of a note chosen elsewhere), the
// count of notes per unit, every note under a filter, the note editor's fields and the
// note prints.
class Form3 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form3";
    Form3();

    ui::CommandButton *Cmd_Photo;
    ui::PictureBox *Image4;
    ui::Label *Label2;
    ui::DataCombo *DataCombo3; // machine
    ui::Label *Label4;
    ui::DataCombo *DataCombo2; // model
    ui::Label *Label9;
    ui::DataCombo *DataCombo1; // unit
    ui::Label *Label1;
    ui::MultiLineTextBox *Txt_Nota;
    ui::CommandButton *Cmd_Add_Note;
    ui::Label *Label3;
    ui::DataCombo *DataCombo5; // first classification, also a filter
    ui::Label *Label6;
    ui::DataCombo *DataCombo4; // second classification, also a filter
    ui::CommandButton *Cmd_Apri_Txt;
    ui::CommandButton *Cmd_Print;
    ui::CommandButton *Cmd_Print_Macchin;
    ui::Label *Label5;
    ui::TextBox *Txt_Search;
    ui::Frame *Frame1;
    ui::DataGrid *DataGrid1; // notes of one unit and date
    ui::Frame *Frame3;
    ui::DataGrid *DataGrid2; // notes per unit
    ui::Frame *Frame2;
    ui::DataGrid *DataGrid3; // every note, filtered
    ui::Frame *Frame4; // large view of the note's picture
    ui::PictureBox *Image2;
    ui::Frame *Frame5; // symbol palette
    ui::CommandButton *Cmd_Diametro;
    ui::CommandButton *Cmd_Un_Quarto;
    ui::CommandButton *Cmd_Un_Mezzo;
    ui::CommandButton *Cmd_Radice;
    ui::PictureBox *Image1;
    ui::DatePicker *DTPicker1;

    // Hidden boxes.
    ui::TextBox *Txt_ID_MODELLO; // hand-over from the schedule window: model id
    ui::TextBox *Txt_ID_NUM; // hand-over: unit id
    ui::TextBox *Txt_DATA; // hand-over: the date as text
    ui::DatePicker *DTPicker2; // the date of the notes listed in DataGrid1
    ui::TextBox *ID_MOD;
    ui::TextBox *ID_NUM;
    ui::TextBox *ID_OPERATORE;
    ui::TextBox *Txt_ID; // the chosen note
    ui::TextBox *Txt_Images;
    ui::TextBox *Txt_Percorso;
    ui::TextBox *Txt_Grid; // "0" unit note, "1" general note
    ui::TextBox *Txt_Specifica_Note; // filter of DataGrid3: "0" none, "1", "2", "3"
    ui::TextBox *Txt_Posizione;
    ui::TextBox *Txt_Len;
    ui::TextBox *txt_Lunghezza;

    ui::DataControl *Adodc1;
    ui::DataControl *Adodc2;
    ui::DataControl *Adodc3;
    ui::DataControl *Adodc4;
    ui::DataControl *Adodc5;
    ui::DataControl *Adodc6;
    ui::DataControl *Adodc7;
    ui::DataControl *Adodc8;

    // Fits the thumbnail in the picture button's place and the large view in its frame.
    void CONTROLLO_IMMAGINE();

protected:
    void Form_Load() override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The notes grid and the clearing steps (form3.cpp).
    void LoadUnitNotes();
    void SetupNotesGrid();
    void ClearNoteFields();
    void ClearPictureFields();

    // The two other lists, their filters and the row choices (form3_lists.cpp).
    void LoadUnitNoteCounts();
    void LoadAllNotes();
    void ResolveNoteKind(int model, int unit);
    void ResolveNoteKind(int note);
    void DataCombo5_Change();
    void DataCombo4_Change();
    void Txt_Search_Change();
    void Txt_Search_KeyUp();
    void Txt_Search_GotFocus();
    void DataGrid1_GotFocus();
    void DataGrid2_RowColChange();
    void DataGrid3_RowColChange();
    void setFilterMode(const QString &text, const char *mode);
    // Within one handler that changes several filter fields in a row, the list of every
    // note is built once, at the end, with the mode the last change left: the lists in
    // between were never seen nor read. A message box shown meanwhile has the list built
    // first, with the filters as they stand.
    void holdAllNotes();
    void releaseAllNotes();
    void buildAllNotes();
    // Every note as the notes grid read it at the load step, with the database's state at
    // that read: the list of every note, built right after, shows the same rows.
    struct EveryNote
    {
        ado::Recordset rows;
        ado::WriteStamp read;
    };
    std::optional<EveryNote> everyNote;
    bool takeEveryNote();
    int allNotesHeld = 0;
    bool allNotesAsked = false;
    ui::BeforeMessageBox allNotesBeforeMessage {[this] {
        if (allNotesHeld > 0 && allNotesAsked)
            buildAllNotes();
    }};

    // The note editor (form3_editor.cpp).
    void Cmd_Add_Note_Click();
    bool checkNoteFields();
    void reloadListsAfterSave();
    void DataGrid1_RowColChange();
    void DataCombo3_Change();
    void DataCombo2_Change();
    void DataCombo1_Change();
    void Txt_Nota_Change();
    void insertSign(const QString &sign);
    void Cmd_Apri_Txt_Click();

    // The note's picture (form3_pictures.cpp).
    void showNotePicture();
    void Txt_ID_Change();
    void InsertRecordPicture();

    // The note prints (form3_print.cpp).
    void Cmd_Print_Click();
    void Cmd_Print_Macchin_Click();
};

} // namespace machine_notes
