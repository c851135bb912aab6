-- @postgres
-- A labourer's wage rows (QG060MS) as the wage screen (QGI060) saves them: a start day of the
-- calendar in its one format ('YYYY-MM-DD', by which the pay run and the attendance screens take
-- the row in force), the day and hour wages not below zero, and the switches of its check boxes:
-- the health insurance '0' subject or '1' not, the additional allowance and the two rest
-- exclusions 'Y' or 'N'. The rows already kept are left as they are (NOT VALID).
ALTER TABLE QG060MS ADD CONSTRAINT CK_QG060MS_STAN_DATE CHECK (STAN_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG060MS ADD CONSTRAINT CK_QG060MS_DAY_COST CHECK (DAY_COST >= 0) NOT VALID;
-- @postgres
ALTER TABLE QG060MS ADD CONSTRAINT CK_QG060MS_TIME_COST CHECK (TIME_COST >= 0) NOT VALID;
-- @postgres
ALTER TABLE QG060MS ADD CONSTRAINT CK_QG060MS_MEDI_TAYN CHECK (MEDI_TAYN IN ('0', '1')) NOT VALID;
-- @postgres
ALTER TABLE QG060MS ADD CONSTRAINT CK_QG060MS_ADD_AMOU_YN CHECK (ADD_AMOU_YN IN ('Y', 'N')) NOT VALID;
-- @postgres
ALTER TABLE QG060MS ADD CONSTRAINT CK_QG060MS_ACCU_HOLI_YN CHECK (ACCU_HOLI_YN IN ('Y', 'N')) NOT VALID;
-- @postgres
ALTER TABLE QG060MS ADD CONSTRAINT CK_QG060MS_YEAR_HOLI_YN CHECK (YEAR_HOLI_YN IN ('Y', 'N')) NOT VALID;
