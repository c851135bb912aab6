-- Wrong passwords in a row per employee and kind of password (SIGNIN: the launcher's sign-in,
-- PAYPW: the pay password). The fifth in a row refuses further tries until LOCKED_UNTIL (server
-- time, 'YYYY-MM-DD HH:MM:SS') on every workstation; a right password removes the row. EMP_NO is
-- the number as typed, so that unknown numbers are limited alike.
CREATE TABLE ZX960MS (
  ATTEMPT_KIND VARCHAR(10) NOT NULL,
  EMP_NO VARCHAR(20) NOT NULL,
  FAIL_CNT INTEGER NOT NULL,
  LOCKED_UNTIL VARCHAR(19),
  CONSTRAINT PK_ZX960MS PRIMARY KEY (ATTEMPT_KIND, EMP_NO)
);
