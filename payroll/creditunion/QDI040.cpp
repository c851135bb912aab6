/*
 * Maintains interest rates by reference date and contract term in QD090MS, where the date and the
 * start of the term together pick out a row. DoSearch fills cdsDef; DoAdd and DoEdit set the
 * remembered old key before the base form changes mode. DoSave checks the input, looks for
 * duplicate keys and overlapping terms, then inserts or updates and leaves posting and commit to
 * finishSave. DoDelete asks first and hands its statement to removeRow.
 */
#include "payroll/creditunion/QDI040.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;
using settings::column;

TfrmQDI040::TfrmQDI040(QWidget *parent)
    : TfrmKfccForm(parent)
{
    setObjectName(QStringLiteral("frmQDI040"));
    setWindowTitle(QStringLiteral("새마을금고 이율"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);

    widgets::GridColumn rate = column(QStringLiteral("KFCC_RATE"), QStringLiteral("이율"), 70, Qt::AlignRight);
    rate.format = QStringLiteral("##0.00");
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("KFCC_RATE_DATE"), QStringLiteral("기준일자"), 80, Qt::AlignCenter),
            column(QStringLiteral("KFCC_TERM_FROM"), QStringLiteral("계약기간(개월)From"), 110, Qt::AlignRight),
            column(QStringLiteral("KFCC_TERM_TO"), QStringLiteral("계약기간(개월)To"), 110, Qt::AlignRight), rate,
            column(QStringLiteral("KFCC_REM"), QStringLiteral("비고"), 250) });

    Builder in(panInput);
    // Unlike the dbEdit fields, the date box is given no dataset or field here, which is why
    // DoSave copies it into cdsDef itself.
    medKFCC_RATE_DATE = in.dateEdit(QStringLiteral("medKFCC_RATE_DATE"), QStringLiteral("기준일자"));
    Builder term = in.row();
    dedKFCC_TERM_FROM = term.dbEdit(
        QStringLiteral("dedKFCC_TERM_FROM"), QStringLiteral("계약기간"), cdsDef, QStringLiteral("KFCC_TERM_FROM"), 40);
    dedKFCC_TERM_TO = term.dbEdit(
        QStringLiteral("dedKFCC_TERM_TO"), QStringLiteral("~"), cdsDef, QStringLiteral("KFCC_TERM_TO"), 40);
    dedKFCC_RATE = in.dbEdit(
        QStringLiteral("dedKFCC_RATE"), QStringLiteral("이    율"), cdsDef, QStringLiteral("KFCC_RATE"), 60);
    dedKFCC_REM
        = in.dbEdit(QStringLiteral("dedKFCC_REM"), QStringLiteral("비    고"), cdsDef, QStringLiteral("KFCC_REM"));
    // Three characters allow terms up to 999 months; six leave room for a rate such as 100.00.
    for (widgets::DBEdit *e : { dedKFCC_TERM_FROM, dedKFCC_TERM_TO, dedKFCC_RATE }) {
        e->setMaxLength(e == dedKFCC_RATE ? 6 : 3);
        e->setAlignment(Qt::AlignRight);
    }
}

void TfrmQDI040::FormCreate()
{
    TfrmKfccForm::FormCreate();
    // A shown row leaves the toolbar as it is.
    ScrollSetsState = false;
    AllowPrint = AllowPreview = 0;
    InitFormControls(this);
    SetInputState(0);
}

// The trimming lets stored values be compared with the trimmed text of the inputs in DoSave.
QString TfrmQDI040::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString().trimmed();
}

void TfrmQDI040::DoSearch()
{
    settings::openList(cdsDef,
        QStringLiteral("SELECT KFCC_RATE_DATE, KFCC_TERM_FROM, KFCC_TERM_TO, KFCC_RATE, KFCC_REM FROM QD090MS"
                       " ORDER BY KFCC_RATE_DATE DESC, KFCC_TERM_FROM"));
    cdsDef->fieldByName(QStringLiteral("KFCC_RATE")).setDisplayFormat(QStringLiteral("##0.00"));
    // The form goes to browse state first; the scroll handler is then called by hand to bring the
    // current row into the panel.
    SetInputState(1);
    cdsDefAfterScroll();
}

void TfrmQDI040::DoAdd()
{
    // A new row has no earlier key, so none may remain from a previous edit.
    OldRateDate.clear();
    OldTermFrom.clear();
    TfrmKfccForm::DoAdd();
}

void TfrmQDI040::DoEdit()
{
    // The date and the start of the term can both be edited, so the stored key is kept before
    // editing starts. DoSave needs it to find the row in its UPDATE and to leave that row out of
    // the overlap check.
    OldRateDate = field("KFCC_RATE_DATE");
    OldTermFrom = field("KFCC_TERM_FROM");
    TfrmKfccForm::DoEdit();
}

void TfrmQDI040::DoSave()
{
    // Pushes the typed text into cdsDef before anything else, because finishSave posts that row
    // and the remark is bound from the dataset, not from its input.
    for (widgets::DBEdit *e : { dedKFCC_TERM_FROM, dedKFCC_TERM_TO, dedKFCC_RATE, dedKFCC_REM })
        e->updateField();
    MaskEditToField(this, medKFCC_RATE_DATE, cdsDef);
    const QString date = medKFCC_RATE_DATE->text().trimmed();
    if (!IsValidDate(date, false))
        return settings::refuseInput(medKFCC_RATE_DATE, QStringLiteral("기준일자를 제대로 입력하세요."));
    const QString from = dedKFCC_TERM_FROM->text().trimmed(), to = dedKFCC_TERM_TO->text().trimmed();
    if (!IsNumber(from, NumNotEmpty))
        return settings::refuseInput(dedKFCC_TERM_FROM, QStringLiteral("계약기간(From)을 제대로 입력하세요."));
    if (!IsNumber(to, NumNotEmpty))
        return settings::refuseInput(dedKFCC_TERM_TO, QStringLiteral("계약기간(To)을 제대로 입력하세요."));
    // Equal ends pass, so 12~12 is a valid term of a single month value. The comparison is
    // numeric; as text, "6" would sort after "12".
    if (to.toInt() < from.toInt())
        return settings::refuseInput(
            dedKFCC_TERM_TO, QStringLiteral("계약기간(To)을 계약기간(From) 보다 크게 입력하세요."));
    const QString rate = dedKFCC_RATE->text().trimmed();
    if (!IsNumber(rate, NumNotEmpty | NumDot))
        return settings::refuseInput(dedKFCC_RATE, QStringLiteral("이율을 제대로 입력하세요."));

    // Mode 3 is the insert case; any other mode is saved as an update of the remembered key.
    const bool inserting = Mode == 3;
    // The start is compared as a number, so retyping 12 as 012 still counts as the same key. An
    // unchanged key must skip the duplicate query, which would otherwise find the edited row
    // itself and refuse the save.
    const bool keepsKey = !inserting && date == OldRateDate && from.toInt() == OldTermFrom.toInt();
    if (!keepsKey) {
        db::Query same(dbsDB(),
            QStringLiteral("SELECT 1 FROM QD090MS WHERE KFCC_RATE_DATE = :pDATE"
                           " AND KFCC_TERM_FROM = TO_NUM(:pFROM)"));
        same.bind(QStringLiteral("pDATE"), date).bind(QStringLiteral("pFROM"), from);
        same.exec();
        if (same.next())
            return settings::refuseInput(medKFCC_RATE_DATE,
                QStringLiteral("기준일자 : ") + date + QStringLiteral("\r기간From : ") + from
                    + QStringLiteral("\r\r같은 자료가 이미 존재합니다."),
                QStringLiteral("중복"));
    }
    {
        // Both ends of a range count; the edited row is left out of its own check.
        db::Query overlap(dbsDB(),
            QStringLiteral("SELECT 1 FROM QD090MS WHERE KFCC_RATE_DATE = :pDATE AND KFCC_TERM_FROM <= TO_NUM(:pTO)"
                           " AND KFCC_TERM_TO >= TO_NUM(:pFROM)")
                + (inserting ? QString()
                             : QStringLiteral(
                                 " AND NOT (KFCC_RATE_DATE = :pOLD_DATE AND KFCC_TERM_FROM = TO_NUM(:pOLD_FROM))"))
                + QStringLiteral(" LIMIT 1"));
        // With 1~12 stored, a new 12~24 is refused, since 1 <= 24 and 12 >= 12. A new 13~24
        // passes, since 12 >= 13 fails. Rows of other reference dates are not compared.
        overlap.bind(QStringLiteral("pDATE"), date).bind(QStringLiteral("pFROM"), from).bind(QStringLiteral("pTO"), to);
        // The old-key placeholders are in the text only when editing, so they are bound only then.
        if (!inserting)
            overlap.bind(QStringLiteral("pOLD_DATE"), OldRateDate).bind(QStringLiteral("pOLD_FROM"), OldTermFrom);
        overlap.exec();
        if (overlap.next())
            return settings::refuseInput(dedKFCC_TERM_FROM,
                QStringLiteral("해당 기준일자(") + date + QStringLiteral(")의\r계약기간(") + from + u'~' + to
                    + QStringLiteral(
                        ")이 이미 등록된 다른 계약기간과 중복됩니다.\r\r계약기간을 수정한 후 등록하시기 바랍니다."),
                QStringLiteral("등록불가"));
    }

    // Begins after the last check, so a refused input returns without this method having opened a
    // transaction. finishSave commits it.
    dbsDB().beginIfNone();
    db::Query row(dbsDB(),
        inserting
            ? QStringLiteral("INSERT INTO QD090MS (KFCC_RATE_DATE, KFCC_TERM_FROM, KFCC_TERM_TO, KFCC_RATE, KFCC_REM,"
                             " U_EMP_NO, U_DATE, U_IP) VALUES (:pDATE, TO_NUM(:pFROM), TO_NUM(:pTO), TO_NUM(:pRATE),"
                             " :pREM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QD090MS SET KFCC_RATE_DATE = :pDATE, KFCC_TERM_FROM = TO_NUM(:pFROM),"
                             " KFCC_TERM_TO = TO_NUM(:pTO), KFCC_RATE = TO_NUM(:pRATE), KFCC_REM = :pREM,"
                             " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                             " WHERE KFCC_RATE_DATE = :pOLD_DATE AND KFCC_TERM_FROM = TO_NUM(:pOLD_FROM)"));
    row.bind(QStringLiteral("pDATE"), date)
        .bind(QStringLiteral("pFROM"), from)
        .bind(QStringLiteral("pTO"), to)
        .bind(QStringLiteral("pRATE"), rate)
        .bind(QStringLiteral("pREM"), cdsDef->fieldByName(QStringLiteral("KFCC_REM")).asString());
    // The INSERT text has no old key; the UPDATE needs it because :pDATE and :pFROM already carry
    // the new one.
    if (!inserting)
        row.bind(QStringLiteral("pOLD_DATE"), OldRateDate).bind(QStringLiteral("pOLD_FROM"), OldTermFrom);
    // Both statements also name the three pU_ placeholders, which the binds above leave out.
    forms::bindAudit(row);
    row.exec();
    finishSave();
}

void TfrmQDI040::DoDelete()
{
    // Takes the focus out of the input panel before the row's values are read and the question is
    // asked.
    rgrDef->setFocus(Qt::OtherFocusReason);
    const QString date = field("KFCC_RATE_DATE"), from = field("KFCC_TERM_FROM");
    if (MsgBox(QStringLiteral("기준일자 : ") + date + QStringLiteral("\r계약기간 : ") + from + u'~'
                + field("KFCC_TERM_TO") + QStringLiteral("\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    // The end of the term is shown in the question but not needed here, as date and start identify
    // the row.
    db::Query q(dbsDB(),
        QStringLiteral("DELETE FROM QD090MS WHERE KFCC_RATE_DATE = :pDATE AND KFCC_TERM_FROM = TO_NUM(:pFROM)"));
    q.bind(QStringLiteral("pDATE"), date).bind(QStringLiteral("pFROM"), from);
    removeRow(q);
}

void TfrmQDI040::ControlKeyPress(QWidget *control, QChar &key)
{
    // The cast relies on this test, which admits just three DBEdit fields; an input of another
    // type must not be added to it. The base handler runs for every control and receives the key
    // as the filter left it.
    if (control == dedKFCC_TERM_FROM || control == dedKFCC_TERM_TO || control == dedKFCC_RATE)
        NumberKeyFilter(static_cast<widgets::DBEdit *>(control)->text(), key, NumDot);
    TfrmKfccForm::ControlKeyPress(control, key);
}
