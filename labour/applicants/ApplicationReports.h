#pragma once

#include "platform/report/BuiltInReport.h"

// The built-in reports of the application print viewers, by definition file name: the application
// form (TfrmQGP035), the consent to the collection and use of personal data (TfrmQGP034) and the
// interview sheet (TfrmQGP033) of an intake's applications, all or one. They read the applications
// as the screening screen does (the archive when the intake is no longer being screened) and are
// reserved to the HR department, as the screening and archive screens are.
namespace insa::labour {

const report::BuiltInRegistry &applicationReports();

} // namespace insa::labour
