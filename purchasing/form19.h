#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/window.h>

namespace purchasing {

// The purchase order window: puts the one open order together, fulfils it into the order
// history, lists the fulfilled orders, receives their goods into stock and prints them.
class Form19 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form19";
    Form19();

    ui::Label *Label9;
    ui::DataCombo *DataCombo1; // the part family
    ui::Label *Label2;
    ui::TextBox *Txt_Codice;
    ui::Label *Label1;
    ui::TextBox *Txt_Quant;
    ui::Label *Label5;
    ui::DataCombo *DataCombo2; // the stock item's description
    ui::Label *Label3;
    ui::DataCombo *DataCombo3; // the supplier
    ui::ListBox *List1; // the chosen family's descriptions, over the supplier combo
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Vis_Ordine;
    ui::CommandButton *Cmd_Print;
    ui::CommandButton *Cmd_Delete;
    ui::Frame *Frame1;
    ui::DataGrid *DataGrid2;
    ui::Frame *Frame3;
    ui::CheckBox *Check1;
    ui::CommandButton *Cmd_Evadi;
    ui::Frame *Frame4;
    ui::CheckBox *Check2;
    ui::CommandButton *Cmd_Confirm;
    ui::Frame *Frame5;
    ui::CommandButton *Cmd_Merce_da_Ricevere;
    ui::CommandButton *Cmd_Storico_Ordini;
    ui::Frame *Frame2;
    ui::ListBox *List2; // the fulfilment dates
    ui::DataControl *Adodc1;
    ui::DataControl *Adodc2;
    ui::DataControl *Adodc3;
    ui::DataControl *Adodc4;
    ui::PictureBox *Image4;

    // Hidden boxes: keys and modes as decimal text, empty when none.
    ui::TextBox *Txt_ID_Ricambi;
    ui::TextBox *Txt_ID_DESCRIZIONE_RIC;
    ui::TextBox *Txt_ID_Fornitore;
    ui::TextBox *Txt_Info_Print; // "0" current order, "1" a fulfilled order, "2" its pending lines
    ui::TextBox *Txt_Vis_List; // "0" every fulfilment date listed, "1" the pending ones
    ui::TextBox *Txt_ID_Historian_Orders;
    ui::TextBox *Txt_ID_DR;
    ui::TextBox *Txt_Qta;

protected:
    void Form_Load() override;

private:
    // The current order and the line being entered (form19.cpp).
    void LoadCurrentOrder();
    void ClearOrderEntry();
    void DataCombo1_Change();
    void DataCombo2_Change();
    void DataCombo2_Click();
    void List1_Click();
    void DataCombo3_Change();
    void Cmd_Add_Click();
    void Cmd_Delete_Click();
    void Cmd_Vis_Ordine_Click();
    // The item chosen: its key and its code.
    void setItem(const QVariant &key, const QString &code);
    int heldItem() const;

    // Fulfilment, history and receipt (form19_history.cpp).
    void Check1_Click();
    void Check2_Click();
    void Cmd_Evadi_Click();
    void Cmd_Storico_Ordini_Click();
    void Cmd_Merce_da_Ricevere_Click();
    void FillOrderDates();
    void FillPendingOrderDates();
    void fillDates(const QString &sql, const QString &caption);
    void List2_Click();
    void LoadHistoryOrder();
    void LoadPendingLines();
    void showHistory(const QString &sql, const QString &mode);
    void DataGrid2_RowColChange();
    void Cmd_Confirm_Click();
    void Cmd_Print_Click();
};

} // namespace purchasing
