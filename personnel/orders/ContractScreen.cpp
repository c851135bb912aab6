/*
 * Holds what the record screens with contract terms share: eight amounts, a kind and two texts,
 * all resting on the rows of cdsList. addTermsInputs builds the controls, startNewRecord opens a
 * row, and updateInputFields, finishSave and finishDelete are the steps around a derived screen's
 * own SQL. RecordShown refills the date and the kind by hand, because they are not bound to the
 * dataset as the amounts and texts are. Printing takes its form from reportForm, which the derived
 * class supplies.
 */
#include "personnel/orders/ContractScreen.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "personnel/orders/QAP170.h"
#include "platform/db/Query.h"

using namespace insa;
using namespace Qt::StringLiterals;

const char *const TfrmContractScreen::kAmountFields[8] = { "EMP_A001_PAY", "EMP_B001_PAY", "EMP_B002_PAY",
    "EMP_A002_PAY", "EMP_B009_PAY", "EMP_B018_PAY", "EMP_B025_PAY", "EMP_C004_PAY" };

TfrmContractScreen::TfrmContractScreen(QWidget *parent)
    : TfrmRecordForm(parent)
{
}

QString TfrmContractScreen::codeNameColumn(const char *head, const char *column, const char *alias)
{
    // The result ends in a comma, so another column has to follow it in the select list.
    return CodeNameSQL(QString::fromLatin1(head), SqlExpr(QLatin1String(column))) + u' ' + QLatin1String(alias)
        + u",\n"_s;
}

void TfrmContractScreen::addTermsInputs(
    forms::Builder &in, const QString (&captions)[8], const char *const (&kinds)[4], const QString &kindCaption)
{
    // Paired by index with kAmountFields and captions: a change of order in one has to be made in
    // all three.
    widgets::DBEdit **amounts[] = { &dedEMP_A001_PAY, &dedEMP_B001_PAY, &dedEMP_B002_PAY, &dedEMP_A002_PAY,
        &dedEMP_B009_PAY, &dedEMP_B018_PAY, &dedEMP_B025_PAY, &dedEMP_C004_PAY };
    for (int i = 0; i < 8; ++i) {
        *amounts[i] = in.dbEdit(
            u"ded"_s + QLatin1String(kAmountFields[i]), captions[i], cdsList, QLatin1String(kAmountFields[i]), 110);
        (*amounts[i])->setAlignment(Qt::AlignRight);
    }
    forms::CodeItems items;
    // The stored code is the item's position, 0 to 3; RecordShown relies on this when it uses the
    // code as an index.
    for (int i = 0; i < 4; ++i)
        items.append({ QString::fromUtf8(kinds[i]), QString::number(i) });
    cmbEMP_ANN_CODE = in.combo(QStringLiteral("cmbEMP_ANN_CODE"), kindCaption, items, 110);
    dmmEMP_REM = in.dbMemo(QStringLiteral("dmmEMP_REM"), u"세부내용"_s, cdsList, QStringLiteral("EMP_REM"), 110);
    dmmEMP_OTH = in.dbMemo(QStringLiteral("dmmEMP_OTH"), u"기타사항"_s, cdsList, QStringLiteral("EMP_OTH"), 40);
}

void TfrmContractScreen::FormCreate()
{
    TfrmRecordForm::FormCreate();
    SetRecordList(cdsList, rgrList);
    AfterInsert(cdsList) = [this](QObject *) { InitNewRecord(this, cdsList); };
}

QString TfrmContractScreen::field(const QString &name) const
{
    // A first record being added to an empty list is still readable, hence the test of isEditing.
    if (!cdsList->isActive() || (cdsList->isEmpty() && !cdsList->isEditing()))
        return QString();
    data::Field *f = cdsList->findField(name);
    return f ? f->asString() : QString();
}

void TfrmContractScreen::InputStateSet(int state)
{
    if (state == 0 || state == 2)
        cmbEMP_ANN_CODE->setCurrentIndex(0);
}

void TfrmContractScreen::startNewRecord(const QString &terms)
{
    // append needs an open dataset, so the search comes before it.
    if (!cdsList->isActive())
        DoSearch();
    SetInputState(2);
    cdsList->append();
    cdsList->fieldByName(QStringLiteral("EMP_REM")).setAsString(terms);
    cmbEMP_ANN_CODE->setCurrentIndex(0);
}

void TfrmContractScreen::updateInputFields()
{
    for (auto *edit : panListInput->findChildren<widgets::DBEdit *>())
        edit->updateField();
    dmmEMP_REM->updateField();
    dmmEMP_OTH->updateField();
}

void TfrmContractScreen::finishSave(db::Query &write)
{
    forms::bindAudit(write);
    write.exec();
    // The caller's SQL writes the table; posting brings the list row in line before the commit.
    if (cdsList->isEditing())
        cdsList->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

bool TfrmContractScreen::confirmDelete()
{
    rgrList->setFocus();
    return MsgBox(u"성명 : "_s + field(QStringLiteral("EMP_K_NAME")) + u"\r"_s + u"명령일자 : "_s
                   + field(QStringLiteral("EMP_DATE")) + u"\r"_s + u"삭제 하시겠습니까?"_s,
               u"삭제"_s, MsgQuestion)
        == MsgYes;
}

void TfrmContractScreen::finishDelete()
{
    cdsList->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmContractScreen::print()
{
    // Only a real print asks first; a preview (PreviewFlag 1) goes straight on.
    if (PreviewFlag != 1 && MsgBox(u"출력 하시겠습니까?"_s, u"출력"_s, MsgQuestion) != MsgYes)
        return;
    const std::unique_ptr<TfrmQAP170> form = reportForm();
    form->setRecords(cdsList->cloneCursor());
    RunReport(form->qrpReport, PreviewFlag == 1);
}

void TfrmContractScreen::DoPrint()
{
    print();
}

void TfrmContractScreen::DoPreview()
{
    print();
}

void TfrmContractScreen::RecordShown()
{
    medEMP_DATE->setText(field(QStringLiteral("EMP_DATE")));
    showRecord();
    if (Mode != 0 && Mode != 3) {
        const int kind = field(QStringLiteral("EMP_ANN_CODE")).toInt();
        // The code is checked before it serves as an index: "2" selects item 2, while "7" or "-1"
        // falls back to item 0, as does text that is no number.
        cmbEMP_ANN_CODE->setCurrentIndex(kind >= 0 && kind < 4 ? kind : 0);
    }
}
