-- @postgres
-- The day and month columns of the welfare and labour pay screens that were left out before, in
-- the one format of their entries: the night-duty order's night (QII230), the dorm costs' day
-- (QII050) and the start month of a labourer's standing allowance (QGI127), which the labour pay
-- run compares as text with the month it pays. The rows already kept are left as they are
-- (NOT VALID).
ALTER TABLE QI180MS ADD CONSTRAINT CK_QI180MS_NIGHT_DATE CHECK (NIGHT_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QI050MS ADD CONSTRAINT CK_QI050MS_LEXP_DATE CHECK (LEXP_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG123DT ADD CONSTRAINT CK_QG123DT_PALW_BGN_MONT CHECK (PALW_BGN_MONT ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
