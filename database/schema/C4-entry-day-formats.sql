-- @postgres
-- The other day and month columns the screens write, in the one format of their entry: the dorm
-- stay's days, which the pay run's dorm fee compares as text, the added rest days' month, a pay
-- run's month and pay day, a certificate request's day.
ALTER TABLE QI020MS ADD CONSTRAINT CK_QI020MS_LODG_IN_DATE CHECK (LODG_IN_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QI020MS ADD CONSTRAINT CK_QI020MS_LODG_OUT_DATE CHECK (LODG_OUT_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QB110MS ADD CONSTRAINT CK_QB110MS_WORK_MONT CHECK (WORK_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QD100MS ADD CONSTRAINT CK_QD100MS_PAY_YM CHECK (PAY_YM ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QD100MS ADD CONSTRAINT CK_QD100MS_PAY_DATE CHECK (PAY_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QA130MS ADD CONSTRAINT CK_QA130MS_CERT_APPL_DATE CHECK (CERT_APPL_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
