/*
 * Runs the inherited chart screen entirely on the second table set.
 */
#include "personnel/master/QAI190.h"

TfrmQAI190::TfrmQAI190(QWidget *parent)
    : TfrmQAI180(TOrgTableSet::secondary(), parent)
{
}
