#pragma once

#include "database/procs/labour/attendance/LeavingSettlement.h"
#include "framework/print/DataSetSource.h"
#include "platform/print/Report.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

namespace insa::data {
class DataSet;
}

// "퇴 직 정 산 서", the leaving settlement sheet a labourer signs when leaving (A4 portrait): on
// every page the approval boxes and "1. 인적사항" with the labourer's data, then "2. 반 납 품" with
// one line per issued item, and after the last item the confirmation, the notice, the writer's
// line, "3. 근태 확인(부서담당자)" with the attendance of the last pay period and the consent to
// the later payment with the labourer's signature lines. The form is never shown; the caller
// fills it, prints or previews it and frees it.
class TfrmQGP020 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmQGP020(QWidget *parent = nullptr);
    ~TfrmQGP020() override;

    insa::print::Report qrpDef;

    // The labourer's values by field name (LAB_NO, LAB_K_NAME, CONT_NAME, RESINO, AFF_NAME,
    // LAB_BGN_DATE, LAB_END_DATE, LAB_RET_NAME, LAB_ADDR, LAB_TEL, LAB_MOBI, LAB_EMAIL, TOWN_NAME,
    // LODG_BLD_NO, LODG_ROOM_NO); an unknown field prints empty.
    void setLabourer(const std::function<QString(const QString &field)> &value);
    // The item lines: PROV_DEPT, PROV_NAME, PROV_PRIC, TOT_PRICE, PROV_DATE, PROV_CNT, RETU_DATE,
    // RETU_CNT, NOT_CNT.
    void setItems(std::unique_ptr<insa::data::DataSet> items);
    // The attendance row.
    void setFigures(const insa::labour::SettlementFigures &figures);

    insa::print::ReportBand *qrbHeader = nullptr;
    insa::print::ReportBand *qrbDetail = nullptr;
    insa::print::ReportBand *qrbSummary = nullptr;

private:
    void buildHeader();
    void buildDetail();
    void buildSummary();
    // A value of the labourer printed in `rect`; every item of the same field is filled together.
    insa::print::ReportItem *labourerValue(insa::print::ReportBand *band, const QString &name, const QRectF &rect,
        const QString &field, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

    QMultiHash<QString, insa::print::ReportItem *> m_labourerItems;
    std::unique_ptr<insa::data::DataSet> m_items;
    DataSetSource m_source;
};
