/*
 * Gives TfrmNamePicker its employee statement; an empty search text is bound as NULL, which makes
 * the second condition true and lists everyone.
 */
#include "facilities/QIH151.h"

TfrmQIH151::TfrmQIH151(QWidget *parent)
    : TfrmNamePicker(QStringLiteral("frmQIH151"), QStringLiteral("사원 검색"), parent)
{
}

QString TfrmQIH151::searchSql() const
{
    // No filter on retirement and no ordering.
    return QStringLiteral("select EMP_NO, EMP_K_NAME from QA010MS "
                          "where EMP_K_NAME like :EMP_K_NAME escape '!' or CAST(:EMP_K_NAME AS VARCHAR(20)) is null");
}
