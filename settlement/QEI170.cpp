/*
 * Keeps one row of period dates per settlement year in QE050MS and, behind a hidden button, copies
 * values out of an XML document into DATEMP. A search by year fills cdsDef, the input controls
 * edit that record, and DoSave() or DoDelete() writes the change to the table with its own SQL
 * before the data set follows. Mode tells DoSave() whether to insert or update, and an update
 * finds its row by the kept year. The import runs apart from this: the text is parsed into a tree,
 * the tree is walked for values, and these are stored in one transaction.
 */
#include "settlement/QEI170.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QFile>
#include <QXmlStreamReader>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// The names serve both as fields of the current record and, with a leading "p", as bind names in
// DoSave(), so each must match the SQL there: IN_BGN_DATE binds :pIN_BGN_DATE.
const char *const kPeriodDates[]
    = { "IN_BGN_DATE", "IN_END_DATE", "SR_BGN_DATE", "SR_END_DATE", "RE_BGN_DATE", "RE_END_DATE" };

// An element of the imported document: its name, attribute values in order and child elements.
struct ImportNode
{
    QString name;
    QStringList attributes;
    // Kept apart from the other attributes because form_cd is tested by name, while the value to
    // store is taken by position.
    QString formCode;
    // A node owns its children through pointers, so the raw pointers held during parsing stay
    // valid while the vectors grow.
    std::vector<std::unique_ptr<ImportNode>> children;
};

// Walks depth first in document order and tests the children of the node, not the node itself. A
// matching form whose first child has the attribute value "7", and of whose three children two
// have children of their own, adds "7" twice.
void collectImportValues(const ImportNode &node, QStringList &values)
{
    for (const auto &child : node.children) {
        // A childless element has no form below it; passing it by also guarantees that front()
        // exists in the branch that follows.
        if (child->children.empty())
            continue;
        if (child->name == u"form" && child->formCode == u"O101M") {
            // value(0) gives an empty string when the first child has no attributes, so such a
            // form still adds its entries.
            const QString value = child->children.front()->attributes.value(0);
            for (const auto &item : child->children)
                if (!item->children.empty())
                    values << value;
        }
        collectImportValues(*child, values);
    }
}

} // namespace

namespace insa::settlement {

QStringList simplifiedServiceValues(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    ImportNode root;
    // The stack of elements still open, innermost last. The artificial root stays at the bottom,
    // since each pop answers a start element pushed before.
    std::vector<ImportNode *> open { &root };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            auto node = std::make_unique<ImportNode>();
            node->name = reader.name().toString();
            for (const QXmlStreamAttribute &a : reader.attributes()) {
                node->attributes << a.value().toString();
                if (a.name() == u"form_cd")
                    node->formCode = a.value().toString();
            }
            // Taken before the move empties node; the object itself stays where it is on the heap.
            ImportNode *raw = node.get();
            open.back()->children.push_back(std::move(node));
            open.push_back(raw);
        } else if (reader.isEndElement()) {
            open.pop_back();
        }
    }
    // atEnd() is also true after an error, so the loop ends on malformed text too. This test keeps
    // a half-built tree from being read.
    if (reader.hasError())
        throw std::runtime_error(reader.errorString().toStdString());
    QStringList values;
    // The walk starts below the document element.
    if (!root.children.empty())
        collectImportValues(*root.children.front(), values);
    return values;
}

} // namespace insa::settlement

TfrmQEI170::TfrmQEI170(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQEI170"));
    setWindowTitle(QStringLiteral("연말정산 기간 세팅"));
    Builder s(panSearch);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("조회년월"), QStringLiteral("9999"), 50);
    Button1 = s.button(QStringLiteral("Button1"), QStringLiteral("Button1"));
    Button1->hide();
    SetRecordList({ column(QStringLiteral("YCAL_YEAR"), QStringLiteral("정산년도"), 100, Qt::AlignCenter),
        column(QStringLiteral("IN_BGN_DATE"), QStringLiteral("입력시작일"), 100, Qt::AlignCenter),
        column(QStringLiteral("IN_END_DATE"), QStringLiteral("입력종료일"), 100, Qt::AlignCenter),
        column(QStringLiteral("SR_BGN_DATE"), QStringLiteral("조회시작일"), 100, Qt::AlignCenter),
        column(QStringLiteral("SR_END_DATE"), QStringLiteral("조회종료일"), 100),
        column(QStringLiteral("RE_BGN_DATE"), QStringLiteral("결과조회시작일"), 100),
        column(QStringLiteral("RE_END_DATE"), QStringLiteral("결과조회종료일"), 100) });
    Builder in(panInput);
    medYCAL_YEAR = in.maskEdit(QStringLiteral("medYCAL_YEAR"), QStringLiteral("정산연도"), QStringLiteral("9999"), 50);
    medIN_BGN_DATE = in.dateEdit(QStringLiteral("medIN_BGN_DATE"), QStringLiteral("입력시작일"));
    medIN_END_DATE = in.dateEdit(QStringLiteral("medIN_END_DATE"), QStringLiteral("입력종료일"));
    medSR_BGN_DATE = in.dateEdit(QStringLiteral("medSR_BGN_DATE"), QStringLiteral("조회시작일"));
    medSR_END_DATE = in.dateEdit(QStringLiteral("medSR_END_DATE"), QStringLiteral("조회종료일"));
    medRE_BGN_DATE = in.dateEdit(QStringLiteral("medRE_BGN_DATE"), QStringLiteral("결과조회시작일"));
    medRE_END_DATE = in.dateEdit(QStringLiteral("medRE_END_DATE"), QStringLiteral("결과조회종료일"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);
    // The year is the row's key: a stored row keeps it.
    SetKeyControls({ medYCAL_YEAR });
    // DoSave() gets this value back through KeptValue() after the field may have been typed over.
    KeepValueOf(QStringLiteral("YCAL_YEAR"));
    connect(Button1, &widgets::Button::clicked, this, widgets::handler(this, &TfrmQEI170::Button1Click));
}

void TfrmQEI170::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AllowPrint = AllowPreview = 0;
    InitFormControls(this);
    medSearchYCAL_YEAR->setText(GetToday().left(4));
    SetInputState(0);
}

void TfrmQEI170::DoSearch()
{
    settings::openList(cdsDef,
        QStringLiteral("SELECT YCAL_YEAR, IN_BGN_DATE, IN_END_DATE, SR_BGN_DATE, SR_END_DATE, RE_BGN_DATE, RE_END_DATE"
                       " FROM QE050MS WHERE YCAL_YEAR = :pYCAL_YEAR"),
        { { QStringLiteral("pYCAL_YEAR"), medSearchYCAL_YEAR->text().trimmed() } });
    // With no row found the field is cleared, so the year of an earlier search does not stay
    // there.
    medYCAL_YEAR->setText(cdsDef->isEmpty() ? QString() : Value(QStringLiteral("YCAL_YEAR")));
    SetInputState(1);
}

void TfrmQEI170::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (control == medYCAL_YEAR && cdsDef->isEditing())
        SetValue(QStringLiteral("YCAL_YEAR"), medYCAL_YEAR->text().trimmed());
}

void TfrmQEI170::DoSave()
{
    // Comes first because the dates bound below are read from the record, not from the controls.
    FlushInput();
    // Mode 3 takes the INSERT; any other mode takes the UPDATE.
    const bool inserting = Mode == 3;
    if (inserting) {
        const QString year = medYCAL_YEAR->text().trimmed();
        SetValue(QStringLiteral("YCAL_YEAR"), year);
        // The lookup for a duplicate year runs before beginIfNone(), so the early return leaves no
        // transaction begun here.
        if (!db::Query::scalar(dbsDB(), QStringLiteral("SELECT YCAL_YEAR FROM QE050MS WHERE YCAL_YEAR = :pYCAL_YEAR"),
                { { QStringLiteral("pYCAL_YEAR"), year } })
                 .isEmpty()) {
            Refuse(medYCAL_YEAR,
                QStringLiteral("해당 년도는  : ") + year + QStringLiteral("\r\r이미 등록되어 있습니다."),
                QStringLiteral("중복"));
            return;
        }
    }
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        inserting ? QStringLiteral("INSERT INTO QE050MS (YCAL_YEAR, IN_BGN_DATE, IN_END_DATE, SR_BGN_DATE, SR_END_DATE,"
                                   " RE_BGN_DATE, RE_END_DATE, U_EMP_NO, U_DATE, U_IP) VALUES (:pYCAL_YEAR,"
                                   " :pIN_BGN_DATE, :pIN_END_DATE, :pSR_BGN_DATE, :pSR_END_DATE, :pRE_BGN_DATE,"
                                   " :pRE_END_DATE, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  : QStringLiteral("UPDATE QE050MS SET IN_BGN_DATE = :pIN_BGN_DATE, IN_END_DATE = :pIN_END_DATE,"
                                   " SR_BGN_DATE = :pSR_BGN_DATE, SR_END_DATE = :pSR_END_DATE, RE_BGN_DATE ="
                                   " :pRE_BGN_DATE, RE_END_DATE = :pRE_END_DATE, U_EMP_NO = :pU_EMP_NO, U_DATE ="
                                   " :pU_DATE, U_IP = :pU_IP WHERE YCAL_YEAR = :pYCAL_YEAR"));
    // An update addresses the row it started from, whatever the year field shows.
    q.bind(QStringLiteral("pYCAL_YEAR"), inserting ? Value(QStringLiteral("YCAL_YEAR")) : KeptValue());
    for (const char *date : kPeriodDates)
        q.bind(QStringLiteral("p") + QLatin1String(date), Value(QLatin1String(date)));
    forms::bindAudit(q);
    q.exec();
    // Puts the stored key back into the record: a row 2024 typed over with 2025 is updated as 2024
    // and shown as 2024.
    if (!inserting)
        SetValue(QStringLiteral("YCAL_YEAR"), KeptValue());
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQEI170::DoDelete()
{
    if (MsgBox(QStringLiteral("정산년도: ") + medYCAL_YEAR->text() + QStringLiteral("\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    // The SQL runs before deleteRecord() because the key is read from the current record, which is
    // gone afterwards.
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = :pYCAL_YEAR"));
    q.bind(QStringLiteral("pYCAL_YEAR"), Value(QStringLiteral("YCAL_YEAR")));
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQEI170::Button1Click()
{
    const QString path = widgets::Dialogs::instance().openFileName(
        this, QStringLiteral("연말정산 간소화 자료"), QString(), QStringLiteral("XML (*.xml)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    // Parsing comes before the transaction, so malformed XML throws with nothing written.
    const QStringList values = settlement::simplifiedServiceValues(file.readAll());
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("INSERT INTO DATEMP (VAL50, VAL1, VAL2) VALUES (:pNOW, :pLABEL, :pDATA)"));
    // Taken once, so that the rows of one import share the same VAL50.
    const QString now = forms::auditNow();
    // One query is bound and run again for each value; repeated values are stored as often as they
    // occur.
    for (const QString &value : values) {
        q.bind(QStringLiteral("pNOW"), now).bind(QStringLiteral("pLABEL"), QStringLiteral("연말정산PDF"));
        q.bind(QStringLiteral("pDATA"), value);
        q.exec();
    }
    dbsDB().commit();
}
