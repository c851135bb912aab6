#include "facilities/tickets/QIH153.h"

TfrmQIH153::TfrmQIH153(QWidget *parent)
    : TfrmNamePicker(QStringLiteral("frmQIH153"), QStringLiteral("용역근무자 검색"), parent)
{
}

QString TfrmQIH153::searchSql() const
{
    // Without ordering: the rows come as the database gives them.
    return QStringLiteral("select MPCM_NO as EMP_NO, MPCM_K_NAME as EMP_K_NAME from QI120MS "
                          "where (MPCM_K_NAME like :EMP_K_NAME escape '!' "
                          "or CAST(:EMP_K_NAME AS VARCHAR(20)) is null) and MPCM_END_DATE is null");
}
