-- Messaging: the SMS templates of both SMS screens (MSG_TITLE 'Q01'..'Q08' by screen and kind,
-- empty for a kind without one) and the indexes that find the person a mobile number belongs to
-- (the protected numbers are compared as stored, docs/messaging.md).
CREATE TABLE QM010MS (
  SEQNO INTEGER NOT NULL,
  MSG_TITLE VARCHAR(3),
  MSG_MEMO VARCHAR(4000),
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_QM010MS PRIMARY KEY (SEQNO)
);
CREATE INDEX IX_QM010MS_TITLE ON QM010MS (MSG_TITLE, U_EMP_NO);

CREATE INDEX IX_QA010MS_MOBIL ON QA010MS (EMP_MOBIL_NO);
CREATE INDEX IX_QG010MS_MOBI ON QG010MS (LAB_MOBI);
CREATE INDEX IX_QK010MS_MOBI ON QK010MS (PART_MOBI);
