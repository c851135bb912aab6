-- Screening of web applications: which intakes ("모집기수") the screening screens offer to the
-- employees named here. Anyone not named sees every intake when his own post is in the personnel
-- department, else none. One row per program, employee and intake, offered in SORT_ORD order.
CREATE TABLE QG920MS (
  PROGRAM_ID VARCHAR(20) NOT NULL,
  EMP_NO VARCHAR(8) NOT NULL,
  CHK_GISU VARCHAR(20) NOT NULL,
  SORT_ORD NUMERIC(5),
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_QG920MS PRIMARY KEY (PROGRAM_ID, EMP_NO, CHK_GISU)
);

INSERT INTO QG920MS (PROGRAM_ID, EMP_NO, CHK_GISU, SORT_ORD) VALUES
  ('QGI030', '10528673', '25-04-01', 1),
  ('QGI030', '10649582', '25-04-01', 1),
  ('QGI030', '10716395', '25-04-01', 1),
  ('QGI030', '10837461', '25-04-01', 1),
  ('QGI030', '10962537', '25-04-01', 1),
  ('QGI030', '10485316', '25-04-01', 1),
  ('QGI030', '10593827', '25-04-01', 1),
  ('QGI030', '10728465', '25-04-02', 1),
  ('QGI030', '10728465', '25-04-01', 2),
  ('QGI030', '10856239', '25-04-02', 1),
  ('QGI030', '10856239', '25-04-01', 2),
  ('QGI030', '10367958', '25-04-02', 1),
  ('QGI030', '10367958', '25-04-01', 2),
  ('QGI030', '10649271', '25-04-02', 1),
  ('QGI030', '10649271', '25-04-01', 2),
  ('QGI030', '10582394', '25-04-02', 1),
  ('QGI030', '10582394', '25-04-01', 2),
  ('QGI030', '10795826', '25-04-02', 1),
  ('QGI035', '10437862', '09-04-02', 1),
  ('QGI035', '10581947', '09-04-02', 1),
  ('QGI035', '10726384', '09-04-01', 1);

-- Searches of the screening list: the intake with its order.
CREATE INDEX IX_QG910MS_GISU_NO ON QG910MS (CHK_GISU, LAB_NO);
