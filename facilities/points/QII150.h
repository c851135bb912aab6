#pragma once

#include "framework/forms/ZZI090.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"
#include "platform/widgets/Panel.h"

#include <QRadioButton>

// Holiday points (QII150): employees with their remaining accumulated rest days of a work month,
// converted into points for one employee or a group (the grid save, one run number per save),
// points turned back into rest days, a manual amount with a reason, and the cancel of a
// conversion row; with the conversion history, the coupons and the balance of the current
// employee. Everything is written through PR_QII150MS_01.
class TfrmQII150 : public TfrmZZI090
{
    Q_OBJECT
public:
    explicit TfrmQII150(QWidget *parent = nullptr);

    void FormCreate() override;

    insa::widgets::MaskEdit *medSearchWORK_MONT = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    insa::widgets::Button *SpeedButton2 = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::CheckBox *ChkLump = nullptr;
    insa::widgets::Panel *gbx_Group = nullptr;
    QRadioButton *rbt_manager = nullptr;
    QRadioButton *rbt_total = nullptr;
    insa::widgets::CheckBox *chkSearch = nullptr;
    insa::widgets::Panel *Panel11 = nullptr;
    insa::widgets::Edit *edt_ChangeNum = nullptr;
    insa::widgets::Button *SpeedButton5 = nullptr;

    insa::widgets::Label *GridNum = nullptr;
    insa::widgets::Label *tot_sum = nullptr;
    insa::widgets::Panel *Panel3 = nullptr;
    insa::widgets::Button *SpeedButton1 = nullptr;
    insa::widgets::Panel *Panel4 = nullptr;
    insa::widgets::Edit *edt_Holyqty = nullptr;
    insa::widgets::Button *SpeedButton3 = nullptr;
    insa::widgets::Panel *Panel10 = nullptr;
    insa::widgets::Button *SpeedButton4 = nullptr;
    insa::widgets::Panel *panPointAmt = nullptr;
    insa::widgets::Edit *edt_PointAmt = nullptr;
    insa::widgets::Edit *edtPointRemarks = nullptr;
    insa::widgets::Button *bbt_PointAmtSave = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;
    insa::widgets::MemGrid *rgrResult = nullptr;
    insa::widgets::MemGrid *rgrIssue = nullptr;
    insa::widgets::Label *wlbPointTotal = nullptr;
    insa::widgets::Label *wlbPointUse = nullptr;
    insa::widgets::Label *wlbPointRemain = nullptr;

    // The lump kind of the last conversion: 'T' all, 'M' managers, 'P' one employee.
    QString LumpKind;

    void rgrGridRowChange();
    void edtSearchEMP_NOKeyDown();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void BitBtn1Click();
    void bbt_PointAmtSaveClick();
    void rgrResultDblClick();
    void ChkLumpClick();
    void chkSearchClick();

public Q_SLOTS:
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;

protected:
    void SaveAll() override;

private:
    void loadEmployee(const QString &empNo);
    void updateCounts();
    // One direct call of the procedure with every declared parameter set, empty unless given.
    void callProc(const QString &status, const QList<std::pair<QString, QString>> &values);
    // After an action: the screen cleared (the action was confirmed, nothing is asked) and
    // searched again.
    void refresh();
    bool m_marking = false;
    bool m_saved = false;
};
