#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>
#include <QStringList>

namespace insa::widgets {
class Button;
class MaskEdit;
} // namespace insa::widgets

// The year-end periods (QE050MS), one row per settlement year: the input, query and result
// periods within which employees without the HR right may enter their year-end data and see the
// result. HR staff keep them here. A hidden import loads the tax office's simplified-service data
// of one employee into DATEMP.
class TfrmQEI170 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQEI170(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    void DoPrint() override { }
    void DoPreview() override { }
    // The hidden import: asks for the XML file and stores its values.
    void Button1Click();

    insa::widgets::MaskEdit *medSearchYCAL_YEAR;
    insa::widgets::Button *Button1;
    insa::widgets::MaskEdit *medYCAL_YEAR;
    insa::widgets::MaskEdit *medIN_BGN_DATE, *medIN_END_DATE, *medSR_BGN_DATE, *medSR_END_DATE, *medRE_BGN_DATE,
        *medRE_END_DATE;
};

namespace insa::settlement {

// The values the simplified-service import stores from an XML document: for each element "form"
// with the attribute form_cd "O101M", once for every child element that has children of its own,
// the value of the first attribute of the form's first child element. Throws std::runtime_error
// when the text is not well-formed XML.
QStringList simplifiedServiceValues(const QByteArray &xml);

} // namespace insa::settlement
