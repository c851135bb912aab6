-- Tourist gondola tickets of the member system, kept as a local table: one row per barcode
-- coupon, written by PR_QII330MS_01. Days are 'YYYYMMDD'; FROM_DATE stays empty until the ticket
-- is printed. docs/operations.md says how an installation connects it to the member system.
CREATE TABLE BB050MS (
  EMP_NO VARCHAR(8) NOT NULL,
  MEMBER_NO VARCHAR(20) NOT NULL,
  ISSUE_DATE VARCHAR(8) NOT NULL,
  FROM_DATE VARCHAR(8),
  TO_DATE VARCHAR(8),
  RF_NUMBER VARCHAR(12) NOT NULL,
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_BB050MS PRIMARY KEY (MEMBER_NO)
);
CREATE UNIQUE INDEX UX_BB050MS_RF ON BB050MS (RF_NUMBER);
CREATE INDEX IX_BB050MS_EMP ON BB050MS (EMP_NO, ISSUE_DATE);
CREATE INDEX IX_BB050MS_FROM ON BB050MS (EMP_NO, FROM_DATE);

-- The gate log's reader kind ('B' the gondola gate), direction and refusal reason (empty for a
-- valid passage).
ALTER TABLE GATELOG2 ADD COLUMN RF_CODE VARCHAR(1);
ALTER TABLE GATELOG2 ADD COLUMN UPDOWN VARCHAR(1);
ALTER TABLE GATELOG2 ADD COLUMN REASON VARCHAR(50);


-- @postgres
-- The gate log's serial numbers hold the 12-digit ticket barcodes as well (SQLite keeps any length).
ALTER TABLE GATELOG2 ALTER COLUMN SERIALNO TYPE VARCHAR(20);
