-- @postgres
-- The month of the labourers' pay inputs in the one format of their entries ('YYYYMM'): the
-- standing allowances' and deductions' months, the holiday and retirement inputs, the salon
-- deductions, the back pay and the leaving insurance's months, which the labour pay run reads by the
-- month it pays and the closings compare as text. The rows already kept are left as they are
-- (NOT VALID).
ALTER TABLE QG120DT ADD CONSTRAINT CK_QG120DT_OCCU_MONT CHECK (OCCU_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QG120TM ADD CONSTRAINT CK_QG120TM_OCCU_MONT CHECK (OCCU_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QG121DT ADD CONSTRAINT CK_QG121DT_OCCU_MONT CHECK (OCCU_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QG122DT ADD CONSTRAINT CK_QG122DT_OCCU_MONT CHECK (OCCU_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QG124DT ADD CONSTRAINT CK_QG124DT_OCCU_MONT CHECK (OCCU_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QG125DT ADD CONSTRAINT CK_QG125DT_OCCU_MONT CHECK (OCCU_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
