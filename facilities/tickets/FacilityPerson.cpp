/*
 * Lets the user settle whose number a facility screen works on, by typing or through a picker. The
 * radio buttons choose the table and the picker, and both ways of choosing write the same number
 * edit and name label. The owning form reads the result through empNo(). mayChoosePerson() is
 * asked in each of these steps, so a user without the right stays on the session number even if a
 * handler is called directly. The owner must call applyRights() once its database is ready.
 */
#include "facilities/tickets/FacilityPerson.h"

#include "facilities/QIH151.h"
#include "facilities/tickets/QIH153.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "platform/db/Query.h"
#include "platform/widgets/Handlers.h"

#include <QHBoxLayout>
#include <memory>

using namespace insa;

FacilityPersonSearch::FacilityPersonSearch(QWidget *form, forms::Builder &s, QWidget *searchButton, int maxLength)
    : QObject(form)
    , m_form(form)
    , m_searchButton(searchButton)
{
    // Radio buttons exclude each other among siblings, so the pair gets a parent of its own and
    // cannot interfere with other radio buttons in the search line.
    auto *kind = new QWidget(s.container());
    kind->setObjectName(QStringLiteral("rdgCls"));
    auto *kindLine = new QHBoxLayout(kind);
    kindLine->setContentsMargins(0, 0, 0, 0);
    rbtCls = new QRadioButton(QStringLiteral("직원"), kind);
    rbtCls->setObjectName(QStringLiteral("rbtCls"));
    rbtCls_old = new QRadioButton(QStringLiteral("용역"), kind);
    rbtCls_old->setObjectName(QStringLiteral("rbtCls_old"));
    kindLine->addWidget(rbtCls);
    kindLine->addWidget(rbtCls_old);
    rbtCls->setChecked(true);
    s.label(QStringLiteral("lblSearchCls"), QStringLiteral("조회구분"));
    s.layout()->addWidget(kind);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, maxLength);
    SpeedButton2 = s.button(QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    SpeedButton2->setFixedWidth(28);
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    connect(edtSearchEMP_NO, &QLineEdit::returnPressed, this,
        widgets::handler(this, &FacilityPersonSearch::edtSearchEMP_NOKeyDown));
    connect(
        SpeedButton2, &QPushButton::clicked, this, widgets::handler(this, &FacilityPersonSearch::SpeedButton2Click));
}

bool FacilityPersonSearch::mayChoosePerson()
{
    return HasDeptRight(RightAffiliation, QString());
}

// Loads the session data first if there is none yet, since the own number comes from the session.
// Users with the right leave early with an editable box; for others the name is read once here,
// because the key handler does nothing for them.
void FacilityPersonSearch::applyRights()
{
    if (SessionEmpInfo.isEmpty())
        LoadEmpInfo();
    if (mayChoosePerson())
        return;
    edtSearchEMP_NO->setText(SessionEmpNo);
    edtSearchEMP_NO->setReadOnly(true);
    SpeedButton2->hide();
    db::Query q(TfrmZZI000::dbsDB(), QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), SessionEmpNo).exec();
    wlbSearchEMP_K_NAME->setText(q.next() ? q.str(0) : QString());
}

QString FacilityPersonSearch::empNo() const
{
    // The restricted user's number comes from the session and not from the box, so the text on
    // screen cannot widen what he sees.
    return mayChoosePerson() ? edtSearchEMP_NO->text().trimmed() : SessionEmpNo;
}

// Replaces the typed text by the person found. A text of exactly 8 characters is compared as a
// number, any other length as a full name, so part of a name finds nobody. When several people
// share a name, the one with the lowest number is taken.
void FacilityPersonSearch::edtSearchEMP_NOKeyDown()
{
    if (!mayChoosePerson())
        return;
    const QString text = edtSearchEMP_NO->text().trimmed();
    const bool byNumber = text.size() == 8;
    db::Query q(TfrmZZI000::dbsDB(),
        contractors()
            ? (byNumber ? QStringLiteral(
                   "SELECT MPCM_NO, MPCM_K_NAME FROM QI120MS WHERE MPCM_NO = :pTEXT AND MPCM_END_DATE IS NULL")
                        : QStringLiteral("SELECT MPCM_NO, MPCM_K_NAME FROM QI120MS WHERE MPCM_K_NAME = :pTEXT "
                                         "AND MPCM_END_DATE IS NULL ORDER BY MPCM_NO"))
            : (byNumber ? QStringLiteral(
                   "SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pTEXT AND EMP_RET_DATE IS NULL")
                        : QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE EMP_K_NAME = :pTEXT "
                                         "AND EMP_RET_DATE IS NULL ORDER BY EMP_NO")));
    q.bind(QStringLiteral("pTEXT"), text).exec();
    const bool found = q.next();
    // No match empties both number and name, so a wrong entry does not stay behind looking like a
    // valid person.
    edtSearchEMP_NO->setText(found ? q.str(0) : QString());
    wlbSearchEMP_K_NAME->setText(found ? q.str(1) : QString());
    // Focus moves on whether or not somebody was found; the button may be null, in which case
    // focus stays.
    if (m_searchButton)
        m_searchButton->setFocus();
}

void FacilityPersonSearch::SpeedButton2Click()
{
    if (!mayChoosePerson())
        return;
    QString code;
    QString name;
    // Each picker lives only inside its branch, so code and name are copied out before it is
    // destroyed. Only the employee picker starts from the number already typed.
    if (contractors()) {
        const std::unique_ptr<TfrmQIH153> picker(forms::createForm<TfrmQIH153>());
        picker->ShowModal(m_form);
        code = picker->PickedCode;
        name = picker->PickedName;
    } else {
        const std::unique_ptr<TfrmQIH151> picker(forms::createForm<TfrmQIH151>());
        picker->edtSearchEMP_NO->setText(edtSearchEMP_NO->text().trimmed());
        picker->ShowModal(m_form);
        code = picker->PickedCode;
        name = picker->PickedName;
    }
    // Number and name are replaced together, so the label cannot keep the name of an earlier
    // person beside a new number.
    edtSearchEMP_NO->setText(code);
    wlbSearchEMP_K_NAME->setText(name);
}
