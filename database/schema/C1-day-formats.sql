-- @postgres
-- The day and month columns that the closings, the hiring day and the approvals compare as text
-- hold one format each, a day 'YYYY-MM-DD' and a month 'YYYYMM', so that no '2026-11-1' sorts
-- outside its month. The rows already kept are left as they are (NOT VALID); every row written
-- from now on is checked. (The users' own writes are refused before, in Korean, by their guard.)
ALTER TABLE QB010MS ADD CONSTRAINT CK_QB010MS_WORK_DATE CHECK (WORK_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QB020MS ADD CONSTRAINT CK_QB020MS_PLAN_DATE CHECK (PLAN_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QB021MS ADD CONSTRAINT CK_QB021MS_PLAN_DATE CHECK (PLAN_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QB040MS ADD CONSTRAINT CK_QB040MS_WORK_DATE CHECK (WORK_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QB060MS ADD CONSTRAINT CK_QB060MS_WORK_DATE CHECK (WORK_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QB070MS ADD CONSTRAINT CK_QB070MS_WORK_DATE CHECK (WORK_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QB090MS ADD CONSTRAINT CK_QB090MS_WORK_DATE CHECK (WORK_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QZ010MS ADD CONSTRAINT CK_QZ010MS_WORK_DATE CHECK (WORK_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QB100MS ADD CONSTRAINT CK_QB100MS_WORK_MONT CHECK (WORK_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QG100MS ADD CONSTRAINT CK_QG100MS_LAB_DATE CHECK (LAB_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG100HS ADD CONSTRAINT CK_QG100HS_NON_HOLI_DATE CHECK (NON_HOLI_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG105MS ADD CONSTRAINT CK_QG105MS_LAB_DATE CHECK (LAB_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG106MS ADD CONSTRAINT CK_QG106MS_LAB_DATE CHECK (LAB_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG110MS ADD CONSTRAINT CK_QG110MS_CLOS_MONT CHECK (CLOS_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QG115MS ADD CONSTRAINT CK_QG115MS_PLAN_DATE CHECK (PLAN_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
