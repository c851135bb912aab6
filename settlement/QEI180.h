#pragma once

#include "database/procs/settlement/SelfService.h"
#include "settlement/QEI113.h"

#include <QString>

namespace insa::widgets {
class Button;
class CheckBox;
class ComboBox;
class DBCheckBox;
class Edit;
class Label;
class Panel;
} // namespace insa::widgets

// "연말정산_간소화서비스등록": an employee's own year-end entry. Once a year he registers his base
// row with the personal deductions he declares; then he keeps the persons he claims for (the
// dependants' rows and rules of TfrmQEI113), starts the tax office's reader of his simplified-
// service data, views and confirms his income-deduction declaration and, in the result period,
// views his withholding receipt.
//
// A user without the HR right works on himself only, for the year of the server's date less 365
// days, and only from the first day of input to the last day of the result period; he changes his
// persons inside the input period only. HR staff pass every period and may open any employee.
class TfrmQEI180 : public TfrmQEI113
{
    Q_OBJECT
public:
    explicit TfrmQEI180(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void ControlExit(QWidget *control) override;

    // "기초등록": the year's registration from the base-data panel.
    void BitBtn3Click();
    // "국세청간소화자료업로드": the tax office's reader, after two questions.
    void BitBtn2Click();
    // "소득공제 신고서확인": the declaration in its viewer.
    void BitBtn_printClick();
    // "소득공제 신고서확정": the confirmation after the declaration's checks.
    void BitBtn_FIXClick();
    // "최종확인(징수/환급)": the withholding receipt in its viewer.
    void bbt_final_checkClick();
    // The hidden "전년동일" and "기초자료 수정".
    void chk_equalClick();
    void bbt_basic_saveClick();
    void bbt_basicClick();
    void Button2Click();
    void cmbYCAL_RERAChange();
    void chkYCAL_BASI_YNClick();
    void chkYCAL_MERRY_YNClick();

    // The reader program: [YearEnd] TaxDataReader of insa.ini in the program folder, by default
    // the path of the original installation.
    static QString TaxDataReaderPath();

    // The base-data panel.
    insa::widgets::Panel *Panel11;
    insa::widgets::CheckBox *dckYCAL_FORG_SMPL_RATE_YN;
    insa::widgets::ComboBox *cmbYCAL_TYPE;
    insa::widgets::CheckBox *chkYCAL_HM1D_HOUSE_YN, *chkYCAL_HM1D_MATE_YN, *chkYCAL_HM2D_WOMN_YN, *chkYCAL_HM2D_ONE_YN;
    insa::widgets::Edit *edYCAL_HM1D_FAM_20_CNT, *edYCAL_HM1D_FAM_60_CNT, *edYCAL_HM1D_FAM_YO_CNT, *edYCAL_HM2D_OBS_CNT,
        *edYCAL_HM2D_OLD70_CNT;
    insa::widgets::Button *BitBtn1;
    insa::widgets::CheckBox *Chk_change, *chk_equal;
    insa::widgets::Button *bbt_basic_save;
    // The persons' additional deductions with their explanations.
    insa::widgets::Panel *Pan_gongge;
    insa::widgets::DBCheckBox *chkYCAL_BASI_YN, *chkYCAL_WOMN_YN, *chkYCAL_OLD_YN, *chkYCAL_ONE_YN, *chkYCAL_MERRY_YN;
    insa::widgets::Label *lblOldHint;
    insa::widgets::Button *bbt_basic;
    insa::widgets::Panel *Pan_basic_info;
    insa::widgets::Label *QRImage1;
    insa::widgets::Button *Button2;
    // The button bar.
    insa::widgets::Button *BitBtn2, *BitBtn_print, *BitBtn_FIX, *bbt_final_check;

protected:
    QString LineSelectSQL() const override;
    QList<LineColumn> LineColumns() const override;
    void InputStateSet(int state) override;
    void EmployeeShown() override;
    void RecordShown() override;

private:
    // The employee and year every read and write works on: for a user without the HR right
    // himself and the year of the server's date less 365 days, whatever the fields hold.
    QString scopeEmpNo() const;
    QString scopeYear() const;
    insa::procs::settlement::SelfServiceBase panelBase() const;
    void showBase(const insa::procs::settlement::SelfServiceBase &base);
    // The entry rules of the additional deductions that follow the relation and the resident
    // number.
    void applyPersonRules();
    void buildBasePanel();
    void buildPersonPanel();
    bool m_closing = false;
    bool m_resultOpen = false;
};
