-- Health-check results, read by the staff list (latest check per employee). The health-check
-- screens own the table and add their measurement and judgement columns; this carries its key,
-- the dates and results the readers use, the institution and the audit columns.
CREATE TABLE QA180DT (
  EMP_NO VARCHAR(8) NOT NULL,
  MEXA_1_DATE VARCHAR(10) NOT NULL,
  MEXA_2_DATE VARCHAR(10),
  MEXA_CNT VARCHAR(20),
  MEXA_RESULT1 VARCHAR(20),
  MEXA_RESULT2 VARCHAR(20),
  MEXA_HOSP_CODE VARCHAR(10),
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_QA180DT PRIMARY KEY (EMP_NO, MEXA_1_DATE),
  CONSTRAINT FK_QA180DT_QA010MS FOREIGN KEY (EMP_NO) REFERENCES QA010MS (EMP_NO)
);

-- Search paths of the registers and the headcount.
CREATE INDEX IX_QA140MS_CODE_DATE ON QA140MS (ANN_CODE, ANN_DATE);
