/*
 * Passes landscape to the base constructor, which measures the page for its layout.
 */
#include "framework/print/ZZP020.h"

TfrmZZP020::TfrmZZP020(const QString &formName, QWidget *parent)
    : TfrmZZP010(formName, parent, QPageLayout::Landscape)
{
}
