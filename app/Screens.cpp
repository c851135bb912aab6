/*
 * Gathers the registration functions of the separate subsystems into one function, which calls
 * them one after another without arguments or results. It keeps no state and has no guard against
 * a second run, so the header's promise that a repeated call changes nothing rests on each
 * function called here.
 */
#include "app/Screens.h"

#include "attendance/Screens.h"
#include "facilities/Screens.h"
#include "framework/forms/Screens.h"
#include "framework/settings/Screens.h"
#include "labour/applicants/Screens.h"
#include "labour/attendance/Screens.h"
#include "labour/cards/Screens.h"
#include "labour/equipment/Screens.h"
#include "labour/lists/Screens.h"
#include "labour/monthly/Screens.h"
#include "labour/overtime/Screens.h"
#include "labour/pay/Screens.h"
#include "labour/plans/Screens.h"
#include "labour/records/Screens.h"
#include "messaging/Screens.h"
#include "overtime/Screens.h"
#include "payroll/Screens.h"
#include "personnel/Screens.h"
#include "settlement/Screens.h"

// One call per subsystem; a new subsystem adds its own line (and its library to insa_app_screens
// in app/CMakeLists.txt).
void registerProgramScreens()
{
    registerFormScreens();
    registerSettingsScreens();
    registerPersonnelScreens();
    registerAttendanceScreens();
    registerOvertimeScreens();
    registerPayrollScreens();
    registerSettlementScreens();
    // The labour group has its own attendance and overtime functions beside the like-named ones
    // above; neither call stands in for the other.
    registerLabourRecordScreens();
    registerLabourApplicantScreens();
    registerLabourAttendanceScreens();
    registerLabourListScreens();
    registerLabourCardScreens();
    registerLabourEquipmentScreens();
    registerLabourOvertimeScreens();
    registerLabourPlanScreens();
    registerLabourMonthlyScreens();
    registerLabourPayScreens();
    registerFacilitiesScreens();
    registerMessagingScreens();
}
