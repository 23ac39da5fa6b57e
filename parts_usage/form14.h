#pragma once

#include <ado/layer.h>
#include <ado/recordset.h>
#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/shownlists.h>
#include <ui/window.h>

#include <optional>

namespace parts_usage {

// The interventions window "DESTINAZIONE RICAMBI": the units that have parts fitted, the
// interventions of the unit chosen, and the entry of one intervention (unit, stock item,
// destination, cause, quantity) with the stock figures of its item.
class Form14 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form14";
    Form14();

    // The entry rows.
    ui::Label *Label7;
    ui::DatePicker *DTPicker1; // the day of the intervention
    ui::Label *Label2;
    ui::DataCombo *DataCombo3; // machine
    ui::Label *Label4;
    ui::DataCombo *DataCombo2; // model
    ui::Label *Label8;
    ui::DataCombo *DataCombo4; // unit number
    ui::Label *Label9;
    ui::DataCombo *DataCombo1; // part family
    ui::Label *Label5;
    ui::DataCombo *DataCombo5; // description of the stock item
    ui::ListBox *List1; // suggested descriptions, each keeping its item's key
    ui::Label *Label3;
    ui::DataCombo *DataCombo6; // destination on the unit
    ui::Frame *Frame9;
    ui::DataCombo *DataCombo7; // cause

    // The band under the entry: picture, stock figures, searches.
    ui::CommandButton *Cmd_Photo;
    ui::PictureBox *Image4; // thumbnail of the record's picture
    ui::Frame *Frame5; // "MAGAZZINO"
    ui::Frame *Frame6;
    ui::TextBox *Txt_Giac; // stock on hand
    ui::Frame *Frame7;
    ui::TextBox *Txt_Scorta; // minimum stock
    ui::Frame *Frame8;
    ui::TextBox *Txt_prelievo; // quantity taken
    ui::TextBox *Txt_prelievo_OLD; // hidden: the quantity of the record as loaded
    ui::Frame *Frame1; // "CERCA PER..."
    ui::Frame *Frame2;
    ui::TextBox *Txt_Search_Mod_Macc;
    ui::Frame *Frame3;
    ui::TextBox *Txt_Search_Ric;
    ui::Frame *Frame4;
    ui::TextBox *Txt_Search_Desc;
    ui::Frame *Frame12;
    ui::TextBox *Txt_Search_Destin;
    ui::PictureBox *Image2; // decorative search icon
    ui::CommandButton *Cmd_Statistic;

    // The button row.
    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Cmd_Print_All;
    ui::CommandButton *Cmd_Print_List;
    ui::CommandButton *Cmd_History_GO;
    ui::CommandButton *Cmd_Order;
    ui::CommandButton *Cmd_Vis_All;
    ui::CommandButton *Cmd_Info;

    // The lists.
    ui::Label *Label6; // count of the unit grid
    ui::DataGrid *DataGrid1; // units with interventions
    ui::Label *Label1; // count of the record grid
    ui::DataGrid *DataGrid2; // interventions of the unit chosen

    // Panels over the lists.
    ui::Frame *Frame10; // consumption of a stock item
    ui::DataGrid *DataGrid3;
    ui::CommandButton *Cmd_Print_This;
    ui::CommandButton *Cmd_Close;
    ui::CommandButton *Cmd_Print_Consumi;
    ui::Frame *Frame11; // large view of the record's picture
    ui::PictureBox *Image1;

    // Hidden boxes: the keys the entry names, the record loaded, its picture and the
    // unit row remembered.
    ui::TextBox *txtID;
    ui::TextBox *ID_MODELLO;
    ui::TextBox *Txt_ID_NUM;
    ui::TextBox *Txt_ID_Ricambi;
    ui::TextBox *Txt_ID_DESCRIZIONE_RIC;
    ui::TextBox *Txt_ID_CAUSA;
    ui::TextBox *TXT_ID_IMG;
    ui::TextBox *Txt_Images;
    ui::TextBox *Txt_Percorso;
    ui::TextBox *Txt_Posizione;

    ui::DataControl *Adodc1; // machines
    ui::DataControl *Adodc2; // models
    ui::DataControl *Adodc3; // interventions of the unit
    ui::DataControl *Adodc4; // part families
    ui::DataControl *Adodc5; // unit numbers
    ui::DataControl *Adodc6; // units with interventions
    ui::DataControl *Adodc7; // descriptions of the family
    ui::DataControl *Adodc8; // destinations of the stock item
    ui::DataControl *Adodc9; // causes
    ui::DataControl *Adodc10; // consumption

    // Empties the entry; the cause, the family key and the date stay.
    void ClearUsageFields();
    // The unit grid on the full unit list, and its layouts.
    void LoadUnitList();
    void SetupUnitGrid();
    void SetupUnitSearchGrid();
    // Fits the thumbnail to the picture button's box and the large picture to its frame.
    void CONTROLLO_IMMAGINE();

protected:
    void Form_Load() override;
    void mouseMoveEvent(QMouseEvent *event) override; // Form_MouseMove

private:
    void fillUnitList();
    // The unit list as last read from the interventions, and where the database's writes
    // stood then: while nothing has been written since, the list is what a new reading
    // would give.
    ado::Recordset m_unitRows;
    std::optional<ado::WriteStamp> m_unitsRead;
    bool unitListCurrent(const std::optional<ado::WriteStamp> &now) const;
    // The pickers' lists and the unit list, filled when the window is shown.
    ui::ShownLists *shownLists;
    void Cmd_Vis_All_Click();

    // Recording, changing and deleting (form14_save.cpp).
    void Cmd_Add_Click();
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    void Cmd_Info_Click();
    void WriteDateFormatHelp();
    void connectSave();
    void rememberUnit();
    void storeEntry(bool insert, bool &unitListStands);
    void UpdatePartStock(int oldItem, double oldQuantity);
    void reloadAfterSave(const std::optional<ado::WriteStamp> &unitListStands);
    int m_unitModel = 0; // the unit chosen in the unit grid, found again after a save
    int m_unitNumber = 0;
    bool m_unitChosen = false;

    // The stock figures and the minimum's colours (form14_stock.cpp).
    void Txt_Giac_Change();
    void Txt_Scorta_Change();
    void Txt_prelievo_Change();
    void connectStock();

    // The grids (form14_grids.cpp).
    void DataGrid1_RowColChange();
    void DataGrid2_RowColChange();
    void DataGrid2_MouseDown(int button, int shift, float x, float y);
    void setupUnitColumns(int count);
    void setupRecordGrid();

    // The entry pickers (form14_pickers.cpp).
    void DataCombo3_Change();
    void DataCombo2_Change();
    void DataCombo4_Change();
    void DataCombo1_Change();
    void DataCombo5_Change();
    void DataCombo5_KeyUp();
    void List1_Click();
    void DataCombo7_Change();
    void Txt_ID_NUM_Change();
    void connectPickers();
    void suggestDescriptions(const QString &typed);
    // Names the stock item with that key in the entry: its key, stock, minimum and, when
    // asked, the destinations it was fitted under. False when no item has the key.
    bool showStockItem(int key, bool destinations);
    // The key of the item the typed description names, in the chosen family first; 0 when
    // none has it.
    int itemNamed(const QString &description) const;

    // The search boxes (form14_search.cpp).
    void connectSearches();
    void searchBoxGotFocus(ui::TextBox *box);
    void emptyOtherSearches(ui::TextBox *kept);
    void Txt_Search_Ric_KeyUp();
    void Txt_Search_Desc_KeyUp();
    void Txt_Search_Destin_KeyUp();
    void Txt_Search_Mod_Macc_KeyUp();
    void searchThroughTable(ui::TextBox *box);
    void showUnitSearch(const QString &sql, const QVariantList &params);
    void DropUnitSearchTable();
    void BuildUnitSearchTable();

    // The record's picture (form14_picture.cpp).
    void connectPicture();
    void InsertRecordPicture();
    void Txt_Images_Change();
    void Image4_MouseMove();

    // The buttons that open reports and other windows (form14_buttons.cpp).
    void connectButtons();
    void Cmd_History_GO_Click();
    void Cmd_Print_All_Click();
    void Cmd_Print_List_Click();
    void Cmd_Print_Consumi_Click();
    void Cmd_Print_This_Click();
    void Cmd_Close_Click();
    void Cmd_Statistic_Click();
    void Cmd_Order_Click();
};

} // namespace parts_usage
