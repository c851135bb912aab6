-- @postgres
-- The labourers' day and month columns in the one format of their entries: a career's days
-- ('YYYY-MM-DD', the records' date edits), a schooling's months ('YYYYMM' as typed, '000000' for an
-- entry month the application did not give), and the cards' use period, handing out and return
-- ('YYYYMMDD' as the card screens type them). The rows already kept are left as they are (NOT VALID).
ALTER TABLE QG012DT ADD CONSTRAINT CK_QG012DT_ENT_DATE CHECK (ENT_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG012DT ADD CONSTRAINT CK_QG012DT_RET_DATE CHECK (RET_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG016DT ADD CONSTRAINT CK_QG016DT_ENT_YM CHECK (ENT_YM ~ '^([0-9]{4}(0[1-9]|1[0-2])|000000)$') NOT VALID;
-- @postgres
ALTER TABLE QG016DT ADD CONSTRAINT CK_QG016DT_GRA_YM CHECK (GRA_YM ~ '^[0-9]{4}(0[1-9]|1[0-2])$') NOT VALID;
-- @postgres
ALTER TABLE QG310MS ADD CONSTRAINT CK_QG310MS_LAB_BGN_DATE CHECK (LAB_BGN_DATE ~ '^[0-9]{4}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG310MS ADD CONSTRAINT CK_QG310MS_LAB_END_DATE CHECK (LAB_END_DATE ~ '^[0-9]{4}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG310MS ADD CONSTRAINT CK_QG310MS_ACCEPT_AC_DATE CHECK (ACCEPT_AC_DATE ~ '^[0-9]{4}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG310MS ADD CONSTRAINT CK_QG310MS_ACCEPT_RE_DATE CHECK (ACCEPT_RE_DATE ~ '^[0-9]{4}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG310DT ADD CONSTRAINT CK_QG310DT_CARD_PROV_DATE CHECK (CARD_PROV_DATE ~ '^[0-9]{4}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QG310DT ADD CONSTRAINT CK_QG310DT_CARD_RETU_DATE CHECK (CARD_RETU_DATE ~ '^[0-9]{4}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
