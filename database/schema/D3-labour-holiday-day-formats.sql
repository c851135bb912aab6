-- @postgres
-- The temporary staff's public holidays (QG100TS) hold one day of the calendar a row, as their
-- screen (QGI119) saves them: the labour pay counts the rows between a labourer's start and the
-- period's end as his public holidays, so no text that sorts between two days may count as one. The
-- rows already kept are left as they are (NOT VALID).
ALTER TABLE QG100TS ADD CONSTRAINT CK_QG100TS_LAB_DATE CHECK (LAB_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
