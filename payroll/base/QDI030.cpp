/*
 * Sets up the deduction item screen on QD030MS. The constructor passes the table, the DEDU prefix,
 * the captions and the columns beside the code to TfrmItemCatalogue, then binds the grid and the
 * edits to the one dataset cdsDef, so the edits show the grid's current row. The class overrides
 * nothing, so its behaviour is that of the base class.
 */
#include "payroll/base/QDI030.h"

#include "framework/forms/FormBuilder.h"
#include "framework/settings/SettingsKit.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"

using namespace insa;
using forms::Builder;
using settings::column;

TfrmQDI030::TfrmQDI030(QWidget *parent)
    : TfrmItemCatalogue(parent,
        { QStringLiteral("QD030MS"), QStringLiteral("DEDU"), QStringLiteral("공제"), QStringLiteral("공제항목"),
            { QStringLiteral("QD042DT"), QStringLiteral("QD112DT") },
            { QStringLiteral("DEDU_NAME"), QStringLiteral("DEDU_SORT_ORD"), QStringLiteral("DEDU_REM") } })
{
    setObjectName(QStringLiteral("frmQDI030"));
    setWindowTitle(QStringLiteral("공제항목"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("DEDU_CODE"), QStringLiteral("공제코드"), 70, Qt::AlignCenter),
            column(QStringLiteral("DEDU_NAME"), QStringLiteral("공제명"), 160),
            column(QStringLiteral("DEDU_SORT_ORD"), QStringLiteral("정렬순서"), 70, Qt::AlignRight),
            column(QStringLiteral("DEDU_REM"), QStringLiteral("비고"), 300) });
    Builder in(panInput);
    // The inherited dedCODE, dedNAME and dedSORT_ORD must be set along with the screen's own
    // pointers, as the base class cannot know the DEDU names.
    dedCODE = dedDEDU_CODE = in.dbEdit(
        QStringLiteral("dedDEDU_CODE"), QStringLiteral("공제코드"), cdsDef, QStringLiteral("DEDU_CODE"), 60);
    dedNAME = dedDEDU_NAME
        = in.dbEdit(QStringLiteral("dedDEDU_NAME"), QStringLiteral("공 제 명"), cdsDef, QStringLiteral("DEDU_NAME"));
    dedSORT_ORD = dedDEDU_SORT_ORD = in.dbEdit(
        QStringLiteral("dedDEDU_SORT_ORD"), QStringLiteral("정렬순서"), cdsDef, QStringLiteral("DEDU_SORT_ORD"), 50);
    dedDEDU_REM
        = in.dbEdit(QStringLiteral("dedDEDU_REM"), QStringLiteral("비    고"), cdsDef, QStringLiteral("DEDU_REM"));
}
