-- @postgres
-- The second organisation chart's version end, in the one format of its day entry, as the first
-- chart's. The rows already kept are left as they are (NOT VALID).
ALTER TABLE QA270MS ADD CONSTRAINT CK_QA270MS_END_DATE CHECK (END_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
