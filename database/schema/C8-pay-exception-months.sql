-- @postgres
-- The pay exceptions' months (QD070MS, QDI080) in the one format of their month entries
-- ('YYYYMM'), which the pay run compares as text with its month. The rows already kept are left as
-- they are (NOT VALID).
ALTER TABLE QD070MS ADD CONSTRAINT CK_QD070MS_PYEX_BGN_YM CHECK (PYEX_BGN_YM ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QD070MS ADD CONSTRAINT CK_QD070MS_PYEX_END_YM CHECK (PYEX_END_YM ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
