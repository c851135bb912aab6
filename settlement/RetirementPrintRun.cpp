/*
 * Carries a print request from a settlement screen to paper or preview: the print kind is chosen
 * in a radio box, a real print is confirmed, and the chosen form runs over the rows. The caller
 * may pass its own result or one fetched by retirementPrintRows; either is read through a clone,
 * so printing leaves the caller's current record alone.
 */
#include "settlement/RetirementPrintRun.h"

#include "database/procs/common/Calendar.h"
#include "framework/binding/Binding.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "settlement/QEP011.h"
#include "settlement/QEP012.h"
#include "settlement/QEP013.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <memory>

namespace insa::settlement {

bool confirmRetirementPrint(int previewFlag, QGroupBox *printKinds)
{
    return previewFlag != 0
        || MsgBox(QStringLiteral("출력구분 : %1\r\r출력 하시겠습니까?").arg(RadioValue(printKinds, QString())),
               QStringLiteral("출력"), MsgQuestion)
        == MsgYes;
}

QGroupBox *radioBox(QWidget *parent, const QString &name, const QString &title, const QList<RadioItem> &items)
{
    // Sharing one parent makes the radio buttons exclusive in Qt. None is checked here, so the
    // caller sets the first choice.
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 4, 0);
    for (const RadioItem &item : items) {
        *item.button = new QRadioButton(item.caption, box);
        (*item.button)->setObjectName(QLatin1String(item.name));
        layout->addWidget(*item.button);
    }
    return box;
}

std::unique_ptr<data::DataSet> retirementPrintRows(
    db::Connection &c, bool interim, const procs::settlement::SettlementSearch &search)
{
    db::Query q(c);
    procs::settlement::prepareSettlementList(q, interim, search, procs::storedPayDay(c));
    q.exec();
    auto rows = std::make_unique<data::DataSet>();
    rows->open(q);
    return rows;
}

void printRetirementDocument(
    RetirementDocument document, const data::DataSet &rows, bool preview, const QString &copyKind)
{
    // The form lives only in this function, so RunReport must be done with it when it returns.
    std::unique_ptr<TfrmRetirementPrint> form;
    switch (document) {
    case RetirementDocument::Statement:
        form = std::make_unique<TfrmQEP011>();
        break;
    case RetirementDocument::Receipt: {
        auto receipt = std::make_unique<TfrmQEP012>();
        receipt->CopyKind = copyKind;
        form = std::move(receipt);
        break;
    }
    case RetirementDocument::DetailedStatement:
        form = std::make_unique<TfrmQEP013>();
        break;
    }
    // The form must have its records before RunReport starts, beginning at the first row wherever
    // the caller's cursor stands.
    auto clone = rows.cloneCursor();
    clone->first();
    form->setRecords(std::move(clone));
    RunReport(form->qrpDef, preview);
}

} // namespace insa::settlement
