-- @postgres
-- A part-timer's period and work days as their screens type them (QKI020, QKI021): the period's
-- other deduction is an amount to deduct, never below zero (a negative one would raise the net
-- pay), and a day's hours, overtime and night hours are hours worked, never below zero. Their caps
-- (a day's 24 hours, the night window) the screens and insa_record_row_refusal keep. The rows
-- already kept are left as they are (NOT VALID).
ALTER TABLE QK020MS ADD CONSTRAINT CK_QK020MS_WORK_OTH_PAY CHECK (WORK_OTH_PAY >= 0) NOT VALID;
-- @postgres
ALTER TABLE QK021DT ADD CONSTRAINT CK_QK021DT_WORK_TIME CHECK (WORK_TIME >= 0) NOT VALID;
-- @postgres
ALTER TABLE QK021DT ADD CONSTRAINT CK_QK021DT_WORK_OT_TIME CHECK (WORK_OT_TIME >= 0) NOT VALID;
-- @postgres
ALTER TABLE QK021DT ADD CONSTRAINT CK_QK021DT_WORK_NI_TIME CHECK (WORK_NI_TIME >= 0) NOT VALID;
