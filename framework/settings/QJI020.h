#pragma once

#include "framework/settings/ReferenceForm.h"

namespace insa::widgets {
class Grid;
}

// Schools: the school kinds (Q064) and the areas (Q063) select the schools listed beside them.
class TfrmQJI020 : public insa::settings::ReferenceForm
{
    Q_OBJECT
public:
    explicit TfrmQJI020(QWidget *parent = nullptr);

    void DoSearch() override;

    insa::data::DataSet *cdsClas;
    insa::data::DataSet *cdsArea;
    insa::widgets::Grid *rgrClas;
    insa::widgets::Grid *rgrArea;
    insa::widgets::DBEdit *dedCLAS_NAME;
    insa::widgets::DBEdit *dedAREA_NAME;
    insa::widgets::DBEdit *dedEDUC_CODE;
    insa::widgets::DBEdit *dedEDUC_NAME;

protected:
    QVector<insa::settings::ReferenceList *> lists() override { return { &m_schools }; }

private:
    void loadSchools();

    insa::settings::ReferenceList m_schools;
};
