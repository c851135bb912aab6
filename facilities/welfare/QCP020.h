#pragma once

#include "framework/print/ZZP010.h"

#include <QStringList>
#include <memory>

namespace insa::data {
class DataSet;
}

// 복리후생 지급내역: the petty-cash voucher of congratulatory payments, one framed band per
// payment. A wreath event kind adds the wreath's line and amount and names the florist after the
// payee.
class TfrmQCP020 : public TfrmZZP010
{
    Q_OBJECT
public:
    explicit TfrmQCP020(QWidget *parent = nullptr);
    ~TfrmQCP020() override;

    // What the installation sets: the wreath's amount, the florist and the wreath event kinds.
    struct Settings
    {
        qint64 wreathAmount = 100000;
        QString florist;
        QStringList wreathKinds { "51", "52", "53", "54", "55", "56" };
    };
    void setSettings(const Settings &settings) { m_settings = settings; }
    // The payments to print (a clone of the screen's rows).
    void setRecords(std::unique_ptr<insa::data::DataSet> records);

    insa::print::ReportBand *qrbDetail;

private:
    class Source;
    void buildForm();

    Settings m_settings;
    std::unique_ptr<insa::data::DataSet> m_records;
    std::unique_ptr<Source> m_source;
};
