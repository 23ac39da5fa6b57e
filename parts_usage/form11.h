#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/window.h>

namespace parts_usage {

// The statistics window "TIPOLOGIA INTERVENTI": counts the interventions per unit and
// cause (or ranks the units by their interventions), and drills down from a count to the
// parts fitted for it and from a part to the dates and destinations it went to. Opened by
// the interventions window's "Statistiche"; it writes nothing.
class Form11 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form11";
    Form11();

    ui::Frame *Frame8;
    ui::Frame *Frame11;
    ui::TextBox *Txt_Search_Mod_Macc;
    ui::Frame *Frame10;
    ui::DataCombo *DataCombo7;
    ui::Frame *Frame9;
    ui::TextBox *Txt_Search_Destinazione;
    ui::CommandButton *Cmd_Interventi_Macch;
    ui::Label *Label1;
    ui::DataGrid *DataGrid1;
    ui::Label *Label2;
    ui::DataGrid *DataGrid2;
    ui::Frame *Frame1;
    ui::Frame *Frame2;
    ui::TextBox *Txt_Modello;
    ui::Frame *Frame3;
    ui::TextBox *txt_Causa;
    ui::Frame *Frame4;
    ui::TextBox *Txt_Ricambio;
    ui::Frame *Frame5;
    ui::TextBox *Txt_Descrizione;
    ui::Frame *Frame6;
    ui::TextBox *Txt_DATA;
    ui::Frame *Frame7;
    ui::TextBox *Txt_Destinazione;
    ui::Label *Label3;
    ui::DataGrid *DataGrid3;
    ui::TextBox *Txt_Case_Search; // hidden: the mode, "0", "1" or "2"
    ui::DataControl *Adodc1;
    ui::DataControl *Adodc2;
    ui::DataControl *Adodc3;
    ui::DataControl *Adodc9;

protected:
    void Form_Load() override;

private:
    // The first grid and its filters (form11.cpp).
    void LoadCauseCounts();
    void DataCombo7_Change();
    void Txt_Search_Mod_Macc_KeyUp();
    void Txt_Search_Destinazione_KeyUp();
    void Cmd_Interventi_Macch_Click();
    // Empties the cause combo without running the cause filter, which would empty the
    // search box the caller is about to read.
    void clearCauseQuietly();

    // The drill-down (form11_levels.cpp).
    void DataGrid1_RowColChange();
    void DataGrid2_RowColChange();
    void DataGrid3_RowColChange();
    void SetupCauseCountsGrid();
    void SetupRankingGrid();
    void SetupCausePartsGrid();
    void SetupUnitPartsGrid();
    void SetupDestinationsGrid();
    void ClearInterventionDetails();
    void ClearPartDetails();
    void ClearDestinationDetails();

    bool m_quietCause = false;
};

} // namespace parts_usage
