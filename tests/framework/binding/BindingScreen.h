/*
 * Builds a form whose controls and data set share name stems, so that the binding code can find
 * the partners of a control from its object name. The constructor creates the search controls,
 * then the data set, then the input panel, whose two amount edits are tied to that data set.
 * FormCreate gives the look-up buttons their SQL and sets the template handlers before
 * InitFormControls shares them out. When a control is left, ControlExit passes it to the binding
 * code after the base class has had it.
 */
#pragma once

// A screen on the standard form used by the tests only, wired by names alone: an employee number
// and a position code in the search panel (code edit, look-up button, name label) and an input
// panel of cdsEmp with a date edit, a combo box, a check box, a radio group and two amounts.

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lookup/PopupBtn.h"

class TfrmZQT002 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmZQT002(QWidget *parent = nullptr)
        : TfrmZQI020(parent)
    {
        using insa::data::FieldType;
        using insa::forms::Builder;
        setObjectName(QStringLiteral("frmZQT002"));
        Builder s(panSearch);
        edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사번"), 80, 8);
        ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
        // The label is found through its name: a stem ending in EMP_NO leads to EMP_K_NAME, so
        // under the name wlbSearchEMP_NAME it would not be filled.
        wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
        edtSearchPOS_CODE = s.edit(QStringLiteral("edtSearchPOS_CODE"), QStringLiteral("직위"), 40, 2);
        ppwSearchPOS_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchPOS_CODE"));
        wlbSearchPOS_NAME = s.label(QStringLiteral("wlbSearchPOS_NAME"), QString());

        // The Emp in cdsEmp ties the data set to panEmpInput and to controls such as
        // medEmpEMP_ENT_DATE; what follows Emp there, EMP_ENT_DATE, is the field.
        cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
        cdsEmp->addField(QStringLiteral("EMP_NO"), FieldType::String, 8);
        // The date is kept as text, with room for the ten characters of 2021-05-06.
        cdsEmp->addField(QStringLiteral("EMP_ENT_DATE"), FieldType::String, 10);
        cdsEmp->addField(QStringLiteral("EMP_KIND"), FieldType::String, 2);
        cdsEmp->addField(QStringLiteral("EMP_KIND_NAME"), FieldType::String, 20);
        cdsEmp->addField(QStringLiteral("EMP_PROBA_YN"), FieldType::String, 1);
        cdsEmp->addField(QStringLiteral("EMP_AMT"), FieldType::Bcd, 15);
        cdsEmp->addField(QStringLiteral("EMP_BONUS"), FieldType::Bcd, 15);
        cdsEmp->createDataSet();

        panEmpInput = Builder(panInput).panel(QStringLiteral("panEmpInput"));
        // Check messages begin with this caption, as in 사원-상여.
        panEmpInput->setCaption(QStringLiteral("사원"));
        Builder in(panEmpInput);
        medEmpEMP_ENT_DATE = in.dateEdit(QStringLiteral("medEmpEMP_ENT_DATE"), QStringLiteral("입사일"));
        // Each pair holds the text and then the code, so index 1 is 계약직 with code 11.
        cmbEmpEMP_KIND = in.combo(QStringLiteral("cmbEmpEMP_KIND"), QStringLiteral("구분"),
            { { QStringLiteral("정규직"), QStringLiteral("10") }, { QStringLiteral("계약직"), QStringLiteral("11") } });
        chkEmpEMP_PROBA_YN = in.check(QStringLiteral("chkEmpEMP_PROBA_YN"), QStringLiteral("수습"));
        rdgEmpSEX = in.radioGroup(QStringLiteral("rdgEmpSEX"), QStringLiteral("성별"),
            { QStringLiteral("남"), QStringLiteral("여"), QStringLiteral("미상") });
        // The DB edits take the pointer itself, so cdsEmp must exist by now.
        dedEmpEMP_AMT = in.dbEdit(
            QStringLiteral("dedEmpEMP_AMT"), QStringLiteral("기본 금액"), cdsEmp, QStringLiteral("EMP_AMT"));
        dedEmpEMP_BONUS
            = in.dbEdit(QStringLiteral("dedEmpEMP_BONUS"), QStringLiteral("상여"), cdsEmp, QStringLiteral("EMP_BONUS"));
    }

    void FormCreate() override
    {
        TfrmZQI020::FormCreate();
        // The look-ups (a screen would call the look-up configurations).
        const QString emp
            = QStringLiteral("select EMP_NO, EMP_K_NAME from QA010MS\n"
                             " where EMP_NO like COALESCE(CAST(:pEMP_NO AS VARCHAR(40)), '') || '%'\n"
                             "   and EMP_K_NAME like COALESCE(CAST(:pEMP_K_NAME AS VARCHAR(40)), '') || '%'\n"
                             " order by EMP_NO");
        // COALESCE turns a null parameter into an empty string, which leaves the pattern % and so
        // no restriction on a filled column. With 홍 as pEMP_K_NAME the pattern is 홍%.
        ppwSearchEMP_NO->setSQL(emp);
        ppwSearchEMP_NO->Params.rebuild(emp);
        const QString pos
            = QStringLiteral("select DETAIL, DETAIL_NAME from ZX010MS\n"
                             " where HEAD = 'T05' and DETAIL like COALESCE(CAST(:pCODE_NO AS VARCHAR(40)), '') || '%'\n"
                             " order by DETAIL");
        ppwSearchPOS_CODE->setSQL(pos);
        ppwSearchPOS_CODE->Params.rebuild(pos);
        // The templates' own handlers, shared with their kind by InitFormControls.
        OnChange(cmbEmpEMP_KIND) = [this](QObject *sender) { ComboToField(this, qobject_cast<QComboBox *>(sender)); };
        AfterInsert(cdsEmp)
            = [this](QObject *sender) { InitNewRecord(this, qobject_cast<insa::data::DataSet *>(sender)); };
        // The caption is read from the sender because the same handler also runs for the other
        // buttons.
        OnClick(rdgEmpSEX->button(0)) = [this](QObject *sender) { radioClicks << sender->property("text").toString(); };
        // Must follow the assignments above, since it can share only handlers that are already
        // set.
        InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, cmbEmpEMP_KIND, cdsEmp);
    }

    void ControlExit(QWidget *control) override
    {
        TfrmZQI020::ControlExit(control);
        insa::binding::controlExit(this, control);
    }

    // The constructor assigns these pointers and none has a default value, so a new control needs
    // its assignment there too.
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::Edit *edtSearchPOS_CODE;
    TPopupBtn *ppwSearchPOS_CODE;
    insa::widgets::Label *wlbSearchPOS_NAME;
    insa::data::DataSet *cdsEmp;
    insa::widgets::Panel *panEmpInput;
    insa::widgets::MaskEdit *medEmpEMP_ENT_DATE;
    insa::widgets::ComboBox *cmbEmpEMP_KIND;
    insa::widgets::CheckBox *chkEmpEMP_PROBA_YN;
    insa::widgets::RadioGroup *rdgEmpSEX;
    insa::widgets::DBEdit *dedEmpEMP_AMT;
    insa::widgets::DBEdit *dedEmpEMP_BONUS;
    QStringList radioClicks;
};
