-- Search paths of the registers and the headcount. (The health-check results the staff list
-- reads, QA180DT, are defined with their screens in 25-health.sql.)
CREATE INDEX IX_QA140MS_CODE_DATE ON QA140MS (ANN_CODE, ANN_DATE);
