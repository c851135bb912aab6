-- @postgres
-- An order's day and a leave's return day as the orders screen (QAI150) saves them, days of the
-- calendar 'YYYY-MM-DD' (its date edits), by which an employee's orders are placed and compared; a
-- check-up institution's code (QAI240) filling its column's four characters, as its screen takes
-- it. The rows already kept are left as they are (NOT VALID). (The users' own writes are refused
-- before, in the screens' words, by their guard.)
ALTER TABLE QA140MS ADD CONSTRAINT CK_QA140MS_ANN_DATE CHECK (ANN_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QA140MS ADD CONSTRAINT CK_QA140MS_ANN_REIN_DATE CHECK (ANN_REIN_DATE ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$') NOT VALID;
-- @postgres
ALTER TABLE QA190MS ADD CONSTRAINT CK_QA190MS_HOSP_CODE CHECK (HOSP_CODE ~ '^[^ ].{2}[^ ]$') NOT VALID;
