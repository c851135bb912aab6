/*
 * Lists the conversion runs of one work month, each with its latest issue date, for the user to
 * pick from. FormCreate presets the month, and the search binds it before the base class runs the
 * query.
 */
#include "facilities/points/QIH150.h"

#include "framework/forms/FormBuilder.h"
#include "platform/db/Query.h"

using namespace insa;
using namespace insa::widgets;

TfrmQIH150::TfrmQIH150(QWidget *parent)
    : TfrmListPicker(QStringLiteral("frmQIH150"), QStringLiteral("전환순번 검색"),
        { MemColumn(QStringLiteral("전환순번"), 90), MemColumn(QStringLiteral("전환일자"), 120) }, parent)
{
    medSearchWORK_MONT = forms::Builder(panSearch).maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
}

void TfrmQIH150::FormCreate()
{
    TfrmListPicker::FormCreate();
    db::Query q(dbsDB(), QStringLiteral("SELECT MAX(WORK_MONT) AS WORK_MONT FROM QB100MS"));
    q.exec();
    // MAX without GROUP BY returns one row even for an empty table, with a null value in it.
    medSearchWORK_MONT->setText(q.next() ? q.str(0) : QString());
}

void TfrmQIH150::bbtSearchClick()
{
    // One row per run of the month, without ordering.
    qryQuery->prepare(QStringLiteral("SELECT ISSU_NUM, MAX(ISSU_DATE) AS ISSU_DATE FROM QI150MS "
                                     "WHERE PLAN_MONT = :PLAN_MONT GROUP BY ISSU_NUM"));
    qryQuery->bind(QStringLiteral("PLAN_MONT"), medSearchWORK_MONT->text().trimmed());
    TfrmListPicker::bbtSearchClick();
}
